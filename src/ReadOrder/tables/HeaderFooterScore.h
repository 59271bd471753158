// Weighs what was measured of a possible header or footer against the body of the page.
#pragma once

#include <optional>

#include "ReadOrder/tables/LineCellStatistics.h"

// The units of scores and penalties.
namespace header_points {

inline constexpr int32_t kHint = 5;
inline constexpr int32_t kSign = 10;
inline constexpr int32_t kStrongSign = 20;
inline constexpr int32_t kDoubt = 40;  // the most that a group may collect and still grow
inline constexpr int32_t kVeto = 100;

}  // namespace header_points

struct HeaderFooterVerdict {
  static constexpr int32_t kNoGroup = -1;

  int32_t score = 0;    // for the group being a header or footer
  int32_t penalty = 0;  // against it
  // How it could be rebuilt.
  bool asOneColumn = false;
  bool asTable = false;

  bool operator==(const HeaderFooterVerdict&) const = default;
};

// Over the areas of a header, a footer or the body.
struct AreaGroupFigures {
  static constexpr int32_t kNone = NodeStatistics::kNoMinimum;

  tagRECT box = kUnsetRect;
  int32_t areas = 0;
  int32_t letters = 0;
  int32_t shortestLine = kNone;  // in letters
  int32_t longestLine = 0;
  int32_t smallestFont = kNone;
  int32_t largestFont = 0;
  int32_t meanFont = 0;
};

struct HeaderFooterFigures : AreaGroupFigures {
  static constexpr int32_t kNoRows = -1;

  int32_t lines = 0;
  int32_t mostLinesInArea = 0;
  int32_t joinedRows = kNoRows;
  bool hasClosingRuleLine = false;  // towards the body
  bool formsTable = false;
  LineCellStatistics cells;
};

struct PageBodyFigures : AreaGroupFigures {
  int32_t pageCentre = 0;
  size_t firstLineTabStops = 0;
  std::optional<tagRECT> lineNumbers;
};

// Both add to the verdict's score and penalty.
void ScoreHeader(const HeaderFooterFigures& header, const PageBodyFigures& body, HeaderFooterVerdict& verdict);
void ScoreFooter(const HeaderFooterFigures& footer, const PageBodyFigures& body, HeaderFooterVerdict& verdict);
