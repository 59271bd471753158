#include "ReadOrder/grow/ColumnLayouts.h"

namespace {

constexpr int32_t kNotFound = kMaxCoordinate;

bool LiesIn(int32_t x, const tagRECT& band) { return band.left <= x && x <= band.right; }

tagRECT ExtentOf(const ColumnLayout& layout) {
  tagRECT extent = layout.front().boundingRect;
  for (const NupaShape& column : layout) extent = Union(extent, column.boundingRect);
  return extent;
}

void NarrowDown(LayoutEdges& edges, const ColumnLayout& layout, const tagRECT& leftBand, const tagRECT& rightBand) {
  const tagRECT extent = ExtentOf(layout);
  const tagRECT bands = Union(leftBand, rightBand);
  if (extent.top >= bands.bottom || extent.bottom <= bands.top) return;

  const NupaShape* leftMatch = nullptr;
  const NupaShape* rightMatch = nullptr;
  for (const NupaShape& column : layout) {
    const tagRECT& box = column.boundingRect;
    if (LiesIn(box.left, leftBand)) {
      edges.left = std::max(edges.left, box.left);
      leftMatch = &column;
    }
    if (LiesIn(box.right, rightBand)) {
      edges.right = std::min(edges.right, box.right);
      rightMatch = &column;
    }
    if (rightBand.left - leftBand.right <= Width(box) && Width(box) <= rightBand.right - leftBand.left) {
      edges.width = std::min(edges.width, Width(box));
    }
  }

  // What spans several columns lines up with the whole layout.
  if (leftMatch && rightMatch && leftMatch != rightMatch) {
    if (LiesIn(extent.left, leftBand)) edges.left = extent.left;
    if (LiesIn(extent.right, rightBand)) edges.right = extent.right;
  }
  // The layout stands beside the node, so the edge on that side is not to be had.
  if (extent.right < leftBand.right) edges.left = 0;
  if (extent.left > rightBand.left) edges.right = 0;
}

}  // namespace

void RecordColumnLayout(ColumnLayouts& layouts, const NupaLMultiColumn& multiColumn) {
  ColumnLayout& layout = layouts.emplace_back();
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) layout.push_back(column->m_shape);
}

void RecordFinalColumnLayout(ColumnLayouts& layouts, const NupaLMultiColumn& multiColumn) {
  RecordColumnLayout(layouts, multiColumn);
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) column->m_sign |= kBothSidesSnapped;
}

LayoutEdges FindLayoutEdges(const ColumnLayouts& layouts, tagRECT leftBand, tagRECT rightBand) {
  if (IsVoidRect(leftBand)) leftBand = kUnsetRect;
  if (IsVoidRect(rightBand)) rightBand = kUnsetRect;

  LayoutEdges edges{0, kNotFound, kNotFound};
  for (const ColumnLayout& layout : layouts) {
    if (!layout.empty()) NarrowDown(edges, layout, leftBand, rightBand);
  }
  if (edges.right == kNotFound) edges.right = 0;
  if (edges.width == kNotFound) edges.width = 0;
  return edges;
}

LayoutEdges FindLayoutEdgesAround(const ColumnLayouts& layouts, const NupaNode& node) {
  const tagRECT& limit = GrowthLimitOf(node);
  return FindLayoutEdges(layouts, {limit.left, limit.top, node.Box().left + kColumnAlignmentReach, limit.bottom},
                         {node.Box().right - kColumnAlignmentReach, limit.top, limit.right, limit.bottom});
}

SideMoves MovesToEdges(const NupaNode& node, const LayoutEdges& edges, SideMoves moves) {
  const tagRECT& box = node.Box();
  const tagRECT& limit = GrowthLimitOf(node);
  if (moves.left == 0 && edges.left > 0) {
    moves.left = box.left - edges.left;
    if (edges.right == 0 && edges.width > 0) moves.right = std::min(edges.left + edges.width, limit.right) - box.right;
  }
  if (moves.right == 0 && edges.right > 0) {
    moves.right = edges.right - box.right;
    if (edges.left == 0 && edges.width > 0) moves.left = box.left - std::max(edges.right - edges.width, limit.left);
  }
  return moves;
}

SideMoves MovesToWidth(const NupaNode& node, int32_t width) {
  const tagRECT& box = node.Box();
  const tagRECT& limit = GrowthLimitOf(node);
  const int32_t difference = width - Width(box);
  if (std::abs(difference) >= kColumnAlignmentReach) return {};
  return {std::min(box.left - limit.left, difference / 2), std::min(limit.right - box.right, difference / 2)};
}

SideMoves ColumnAlignmentMoves(const ColumnLayouts& layouts, const NupaLColumn& column, int32_t previousRight) {
  const tagRECT& box = column.Box();
  const tagRECT& limit = GrowthLimitOf(column);
  const LayoutEdges edges =
      FindLayoutEdges(layouts, {std::max(limit.left, previousRight), limit.top, box.left, limit.bottom},
                      {box.right, limit.top, limit.right + kColumnAlignmentReach, limit.bottom});
  if (!edges.Any()) return {};

  const bool hasOneEdge = (edges.left > 0 && edges.right == 0) || (edges.left == 0 && edges.right > 0);
  SideMoves moves = hasOneEdge && edges.width > 0 ? MovesToEdges(column, edges) : SideMoves{};
  if (moves == SideMoves{}) moves = MovesToWidth(column, edges.width);
  if (moves.left <= -kColumnAlignmentReach) moves.left = 0;
  if (moves.right <= -kColumnAlignmentReach) moves.right = 0;
  return moves;
}
