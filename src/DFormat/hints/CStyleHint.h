// The formats that the document's styles have so far.
#pragma once

#include "DFormat/hints/CHint.h"
#include "Nupa/base/NupaFormats.h"

class CStyleHint final : public CHint {
 public:
  static constexpr HintType kType = HintType::Style;

  struct FormatOrder {
    bool operator()(const NupaParaFormat& a, const NupaParaFormat& b) const { return NupaParaFormatLess(a, b); }
    bool operator()(const NupaCharFormat& a, const NupaCharFormat& b) const { return CharFormatLess(a, b); }
  };
  using ParaFormats = std::set<NupaParaFormat, FormatOrder>;
  using CharFormats = std::set<NupaCharFormat, FormatOrder>;

  HintType GetType() const override { return kType; }

  ParaFormats m_paraFormats;
  CharFormats m_charFormats;
};

// Takes a copy of the hint, both sets element by element, into the list, after the hints of equal confidence.
void AddStyleHint(CHintList& hints, const CStyleHint& hint);
