/*
 * Closes the vertical gaps in each column from top to bottom. A node first states how far down it
 * wants to reach, depending on what follows it, and is then held to its growth limit. Its new
 * bottom is the earliest top for the next node, which takes up what was left. Rule lines do not
 * grow and are dropped from the index on the way.
 */
#include "ReadOrder/fill/GrowAreasVertically.h"

#include "Nupa/geometry/NodeMeasures.h"

namespace {

// A rule line or a node that stands out is approached up to its edge. If the next node is not
// snapped on both sides, the node is content with its own expanded bottom.
int32_t BottomWantedAbove(const NupaNode& node, const NupaNode& next) {
  if (next.Is(NodeType::RuleLine) || StandsOut(next)) return LayoutBoxOf(next).top;
  if (!IsSnapped(next, kBothSidesSnapped)) return ExpandedBoxOf(node).bottom;
  return StandsOut(node) ? LayoutBoxOf(next).top : ExpandedBoxOf(next).top;
}

void GrowChildren(FrameFilling& filling, const NupaLColumn& column) {
  const std::vector<NupaNodePtr> children = NodesOf(column.m_list);
  // The first node may reach up to the top of the column.
  int32_t previousBottom = column.Box().top;
  for (size_t index = 0; index < children.size(); ++index) {
    NupaNode& node = *children[index];
    const NupaNodePtr next = index + 1 < children.size() ? children[index + 1] : nullptr;
    if (node.Is(NodeType::RuleLine)) {
      if (next) filling.DropRuleLine(&node);
      continue;
    }

    const int32_t top = std::max(previousBottom, GrowthLimitOf(node).top);
    // A rule line at the very end does not count as a follower, so the node above it wants the
    // bottom of the column.
    const bool endsColumn = !next || (next.Is(NodeType::RuleLine) && next == children.back());
    const int32_t wantedBottom = endsColumn ? column.Box().bottom : BottomWantedAbove(node, *next);
    if (next.Is(NodeType::RuleLine)) filling.DropRuleLine(next);
    const int32_t bottom = std::min(wantedBottom, GrowthLimitOf(node).bottom);

    const tagRECT box = LayoutBoxOf(node);
    // Both values are outward moves: a box from 120 to 300 that may span 100 to 340 moves by 20
    // and 40.
    SnapOutwards(node, VerticalMoves{box.top - top, bottom - box.bottom});
    // Read back from the node, so the next one starts where this one really ends.
    previousBottom = LayoutBoxOf(node).bottom;
  }
}

}  // namespace

void GrowAreasVertically(FrameFilling& filling) {
  filling.index.GrowShapesToNeighbours();
  for (const Ref<NupaLColumn>& column : filling.columns) GrowChildren(filling, *column);
}
