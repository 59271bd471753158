// Advice about a page, drawn from the rest of its document.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "DFormat/geometry/MarginFit.h"
#include "dorvu/Types.h"

// Also the id of the message that asks for such hints.
enum class HintType { PageSizeMargin = 1, Style = 2 };

class CHint {
 public:
  virtual ~CHint() = default;

  bool IsLess(const CHint& other) const { return m_confidence < other.m_confidence; }
  virtual HintType GetType() const = 0;
  virtual std::string Dump() const;

  double m_confidence = 0;
};

// A paper size and the margins that go with it.
class CPageSizeMarginHint final : public CHint {
 public:
  static constexpr HintType kType = HintType::PageSizeMargin;

  HintType GetType() const override { return kType; }
  std::string Dump() const override;

  _LS_MARGIN m_margin;
  _LS_SIZE m_pageSize;
  tagPOINT m_delta;
  MarginAlignment m_alignment = MarginAlignment::None;
  LengthUnit m_unit = LengthUnit::Unknown;
};

struct CPHintLess {
  bool operator()(const std::unique_ptr<CHint>& a, const std::unique_ptr<CHint>& b) const { return a->IsLess(*b); }
};

// By rising confidence; of equals, the later comes later.
using CHintList = std::multiset<std::unique_ptr<CHint>, CPHintLess>;

// Takes a copy of the hint into the list, after the hints of equal confidence.
void AddPageSizeMarginHint(CHintList& hints, const CPageSizeMarginHint& hint);

// The list's last hint, if there is one and it is a `Hint`.
template <class Hint>
const Hint* BestHint(const CHintList& hints) {
  if (hints.empty() || (*hints.rbegin())->GetType() != Hint::kType) return nullptr;
  return static_cast<const Hint*>(hints.rbegin()->get());
}
