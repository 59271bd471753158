// The votes that make one paragraph or character format out of many. Each attribute is decided on its own, so the
// result may be a combination that no member has.
#pragma once

#include <optional>
#include <tuple>

#include "DFormat/cluster/WeightedVote.h"
#include "Nupa/base/NupaFormats.h"

// To the nearest multiple, halves away from zero. A quantum of zero, which gives no multiple, and a multiple beyond
// 32 bits, which would wrap, leave the value as it is.
int32_t RoundToQuantum(int32_t value, double quantum);

// In twips.
struct ParaQuanta {
  double indent = 0;
  double space = 0;
  double lineSpacing = 0;
  double dropCap = 0;

  // Those of SetDefaultFormattingValues.
  static ParaQuanta FromDefaults();
};

class ParaFormatVote {
 public:
  void Add(const NupaParaFormat& format, uint32_t weight, const ParaQuanta& quanta);

  // Never has bullets or tab stops.
  NupaParaFormat Result() const;
  uint32_t TotalWeight() const { return m_totalWeight; }

 private:
  struct LineSpacingOrder {
    bool operator()(const _LS_LINESPACING& a, const _LS_LINESPACING& b) const;
  };
  struct DropCapOrder {
    bool operator()(const _LS_DROPCAP& a, const _LS_DROPCAP& b) const;
  };

  WeightedVote<_LE_ALIGNMENT> m_alignment;
  WeightedVote<int32_t> m_firstLineIndent;
  WeightedVote<int32_t> m_leftIndent;
  WeightedVote<int32_t> m_rightIndent;
  WeightedVote<int32_t> m_spaceBefore;
  WeightedVote<int32_t> m_spaceAfter;
  WeightedVote<_LS_LINESPACING, LineSpacingOrder> m_lineSpacing;
  WeightedVote<std::tuple<_LE_PAGINATION, int32_t, int32_t>> m_pagination;
  WeightedVote<_LS_DROPCAP, DropCapOrder> m_dropCap;
  uint32_t m_totalWeight = 0;
};

class CharFormatVote {
 public:
  // `fields` are the L_CF_ bits to vote on.
  CharFormatVote(uint32_t fields, double fontSizeQuantum, double charSpacingQuantum = 0)
      : m_fields(fields), m_fontSizeQuantum(fontSizeQuantum), m_charSpacingQuantum(charSpacingQuantum) {}

  void Add(const NupaCharFormat& format, const NupaFontAttr& font, uint32_t weight);

  // A field without a winner loses its bit and keeps its value.
  void ApplyTo(NupaCharFormat& format) const;
  NupaFontAttr Font() const;
  // Of the rounded sizes; only when a size has won.
  float MeanFontSize() const;
  uint32_t TotalWeight() const { return m_totalWeight; }

 private:
  uint32_t m_fields;
  double m_fontSizeQuantum;
  double m_charSpacingQuantum;

  WeightedVote<int32_t> m_fontSize;
  WeightedVote<int32_t> m_fontStyle;
  WeightedVote<_LE_UNDERLINE> m_underline;
  WeightedVote<_LE_STRIKETHROUGH> m_strikeThrough;
  WeightedVote<_LE_SUBSUPERSCRIPT> m_subSuperScript;
  WeightedVote<uint32_t> m_foregroundColor;
  WeightedVote<uint32_t> m_backgroundColor;
  WeightedVote<int32_t> m_language;
  WeightedVote<int32_t> m_charSpacing;
  WeightedVote<int32_t> m_scale;
  WeightedVote<std::tuple<_LE_FONTFAMILY, _LE_FONTPITCH, std::u16string>> m_font;
  uint32_t m_totalWeight = 0;
};
