// The values that records are made of, where the boundary's own records will not do because they only borrow.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dorvu/Types.h"

namespace dorvu {

constexpr _LS_COUNTRANGE kNoRange{-1, -1};
constexpr tagRECT kNoRect{-1, -1, -1, -1};

constexpr _LS_COUNTRANGE Shifted(_LS_COUNTRANGE range, int32_t by) { return {range.low + by, range.high + by}; }

// The part of `range` that lies in [0, size).
constexpr _LS_COUNTRANGE Clipped(_LS_COUNTRANGE range, int32_t size) {
  const int32_t low = std::clamp(range.low, 0, size);
  return {low, std::clamp(range.high, low, size)};
}

int32_t CountOf(const auto& container) { return static_cast<int32_t>(container.size()); }

struct Shape {
  tagRECT boundingRect = kNoRect;
  std::vector<tagRECT> rects;

  void Fields(auto& archive) { archive(boundingRect, rects); }
};

struct ParFormat {
  _LS_PARAGRAPHFORMAT values;  // without tabs
  std::vector<_LS_TAB> tabs;

  void Fields(auto& archive) { archive(values, tabs); }
};

struct Chain {
  LS_OBJID next;
  LS_OBJID previous;

  void Fields(auto& archive) { archive(next, previous); }
};

// The slots that a cell covers, both ends included.
struct CellSpan {
  _LS_COUNTRANGE rows;
  _LS_COUNTRANGE columns;

  void Fields(auto& archive) { archive(rows, columns); }
};

struct GridSlot {
  LS_OBJID cell;
  _LS_BORDER border;

  void Fields(auto& archive) { archive(cell, border); }
};

struct Grid {
  std::vector<int32_t> heights;
  std::vector<int32_t> widths;
  std::vector<GridSlot> slots;  // row by row

  bool Contains(int32_t row, int32_t column) const {
    return row >= 0 && row < CountOf(heights) && column >= 0 && column < CountOf(widths);
  }
  bool Contains(const CellSpan& span) const {
    return span.rows.low <= span.rows.high && span.columns.low <= span.columns.high &&
           Contains(span.rows.low, span.columns.low) && Contains(span.rows.high, span.columns.high);
  }
  GridSlot& At(int32_t row, int32_t column) { return slots[row * widths.size() + column]; }

  void Fields(auto& archive) { archive(heights, widths, slots); }
};

// Where the walks over a paragraph's runs and words stand, and the texts lent from it. Not kept in files.
struct TextWalk {
  uint32_t endAfter = 0;  // make-up bits
  uint32_t endBefore = 0;
  bool compareInherited = false;
  _LS_COUNTRANGE run;  // the one given last, from the paragraph's first letter
  std::u16string runText;
  std::u16string text;
  std::vector<LS_OBJID> wordsLeft;  // the last one first
};

}  // namespace dorvu
