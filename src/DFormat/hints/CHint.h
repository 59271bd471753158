// Advice from a document's formatter to the page formatter, each piece with a confidence.
#pragma once

#include <memory>
#include <set>

#include "dorvu/Types.h"

// What is asked for, and the type of the hints that answer it.
enum class HintType : int32_t { PageSizeMargin = 1, Style = 2 };

class CHint {
 public:
  virtual ~CHint() = default;
  virtual HintType GetType() const = 0;

  double m_confidence = 0.0;
};

struct CPHintLess {
  bool operator()(const std::unique_ptr<CHint>& a, const std::unique_ptr<CHint>& b) const {
    return a->m_confidence < b->m_confidence;
  }
};

// The most confident hint comes last.
using CHintList = std::multiset<std::unique_ptr<CHint>, CPHintLess>;

class CPageSizeMarginHint : public CHint {
 public:
  HintType GetType() const override { return HintType::PageSizeMargin; }

  _LS_MARGIN m_margin;
  _LS_SIZE m_pageSize;
  tagPOINT m_delta;
};
