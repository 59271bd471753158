// The columns that are settled on a page, which later columns and objects line up with.
#pragma once

#include "Nupa/layout/NupaLMultiColumn.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/grow/EdgeMoves.h"

using ColumnLayouts = std::list<ColumnLayout>;

// Edges closer to each other than this, in twips, count as the same.
inline constexpr int32_t kColumnAlignmentReach = 60;

// Each is 0 when none was found.
struct LayoutEdges {
  bool Any() const { return left + right + width > 0; }
  bool operator==(const LayoutEdges&) const = default;

  int32_t left = 0;
  int32_t right = 0;
  int32_t width = 0;
};

// Appends a copy of the columns' shapes.
void RecordColumnLayout(ColumnLayouts& layouts, const NupaLMultiColumn& multiColumn);
// The same, and marks both sides of all the columns as settled.
void RecordFinalColumnLayout(ColumnLayouts& layouts, const NupaLMultiColumn& multiColumn);

// The nearest column edges in the bands on either side of a node, and the least column width that ends in both. Only
// the layouts level with the bands count.
LayoutEdges FindLayoutEdges(const ColumnLayouts& layouts, tagRECT leftBand, tagRECT rightBand);
// In the room beside the node, and a little inside it.
LayoutEdges FindLayoutEdgesAround(const ColumnLayouts& layouts, const NupaNode& node);

// Fills in the moves that are still 0, to reach the edges. One edge alone brings the other along by the width.
SideMoves MovesToEdges(const NupaNode& node, const LayoutEdges& edges, SideMoves moves = {});
// Shares a small difference from the width between the two sides.
SideMoves MovesToWidth(const NupaNode& node, int32_t width);
// What lines a column up with the layouts. It may narrow the column, but only a little.
SideMoves ColumnAlignmentMoves(const ColumnLayouts& layouts, const NupaLColumn& column, int32_t previousRight);
