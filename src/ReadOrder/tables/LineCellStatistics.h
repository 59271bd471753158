// Reads the lines of a possible header or footer as cells, which tabs part: how they line up with the body, and whether
// they hold what headers hold.
#pragma once

#include "Nupa/base/NupaNode.h"

struct LineCellStatistics {
  static constexpr int32_t kWideGap = 1000;  // twips; a gap is wide when it is larger

  // Takes in the tab stops of the lines and the gaps between them.
  void AddLineLayout(const NodeList& lines);

  int32_t cells = 0;
  // In each of these two groups a cell counts once at most.
  int32_t leftAligned = 0;
  int32_t leftOfBody = 0;
  int32_t leftStraddling = 0;

  int32_t rightAligned = 0;
  int32_t rightOfBody = 0;
  int32_t rightStraddling = 0;

  int32_t centred = 0;
  int32_t centreSpanning = 0;

  int32_t dateTokens = 0;
  int32_t urlTokens = 0;
  int32_t numberTokens = 0;
  int32_t wholeCellTokens = 0;

  int32_t smallestCellGap = kMaxCoordinate;
  int32_t wideNumberGaps = 0;  // cells that are only a number, with a wide gap or the line's end on either side
  size_t mostTabStops = 0;
  bool hasLeader = false;  // at the first tab stop of some line
  int32_t largestLineGap = 0;
};

LineCellStatistics CollectLineCellStatistics(const NodeList& lines, const tagRECT& body);
