// A run of digits in a header or footer candidate that may be the number of its page.
#pragma once

#include <set>
#include <tuple>
#include <vector>

#include "dorvu/Types.h"

// Another page whose number continues the sequence.
struct HFWitness {
  LS_OBJID pageId;
  int32_t number = 0;
};

struct HFPageNumber {
  bool LiesIn(const _LS_COUNTRANGE& range) const { return range.low <= start && end <= range.high; }
  bool operator<(const HFPageNumber& other) const {
    return std::tie(value, fromHeader) < std::tie(other.value, other.fromHeader);
  }

  int32_t value = 0;
  // The digits are the page's letters [start, end).
  int32_t start = 0;
  int32_t end = 0;
  bool fromHeader = false;
  tagPOINT position;                         // an estimate
  mutable std::vector<HFWitness> witnesses;  // no part of the order, so they may change inside a set
};

using HFNumberSet = std::multiset<HFPageNumber>;
