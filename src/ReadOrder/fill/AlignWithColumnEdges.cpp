/*
 * Moves the left and right sides of column content onto the edges of the column. Each child is
 * first moved as a whole, if its growth limit reaches the edge; then the first and last rectangles
 * of a ragged side are moved one by one, where their own gaps allow it. Afterwards the steps of an
 * irregular outline are widened. The limits and gaps come from the index of the FrameFilling,
 * which must therefore be refreshed after a shape has changed.
 */
#include "ReadOrder/fill/AlignWithColumnEdges.h"

#include "Nupa/geometry/NodeMeasures.h"

namespace {

// In twips.
constexpr int32_t kMaxRuleLineMove = 59;
// About 69 inches, so in practice the size of a step does not keep it from being widened.
constexpr int32_t kAnyStep = 100000;

// Tells the left side from the right, so that one rule serves both.
struct Side {
  // How far the box's edge must move outwards to lie on the target's.
  int32_t Distance(const tagRECT& box, const tagRECT& target) const { return outwards * (target.*edge - box.*edge); }

  int32_t tagRECT::*edge;
  int32_t NeighbourGaps::*gap;
  int32_t outwards;
  NodeSign mark;
  void (*snap)(NupaNode&, int32_t);
};
// With a box at 120 and the column's left edge at 100, the distance is -1 * (100 - 120) = 20,
// outwards. A box at 90 gives -10, a move inwards.
constexpr Side kLeft{&tagRECT::left, &NeighbourGaps::left, -1, SGN_LeftSnapped, SnapLeft};
constexpr Side kRight{&tagRECT::right, &NeighbourGaps::right, 1, SGN_RightSnapped, SnapRight};

bool MoveOntoEdge(NupaNode& node, const tagRECT& outerBox, const tagRECT& columnBox, const Side& side) {
  // A positive rest means that the growth limit ends before the column's edge, so something is in
  // between.
  if (side.Distance(GrowthLimitOf(node), columnBox) > 0) return false;
  const int32_t move = side.Distance(outerBox, columnBox);
  // This limits outward moves alone; an inward move is negative and passes.
  if (node.Is(NodeType::RuleLine) && move > kMaxRuleLineMove) return false;
  side.snap(node, move);
  return true;
}

bool IsRagged(const NupaShape& shape, const Side& side) {
  const auto differ = [&](const tagRECT& a, const tagRECT& b) { return a.*side.edge != b.*side.edge; };
  // Left edges of 100, 100 and 140 are ragged. A single rectangle cannot be, so the first and last
  // rectangles of a ragged shape are two different ones.
  return std::adjacent_find(shape.rects.begin(), shape.rects.end(), differ) != shape.rects.end();
}

// The first and the last rectangle of a ragged side go onto the column's edge.
bool SquareCorners(NupaNode& node, const tagRECT& columnBox, const Side& side, NupaNodeShapeObject& index) {
  NupaShape& shape = node.m_shape;
  const auto entry = index.Find(&node);
  if (StandsOut(node) || !IsRagged(shape, side) || entry == index.end()) return false;

  bool changed = false;
  for (const size_t corner : {size_t{0}, shape.rects.size() - 1}) {
    tagRECT& rect = shape.rects[corner];
    // Skips a corner without height, and one whose free gap is smaller than the way to the edge.
    // An inward move has a negative distance and fits into a gap of zero.
    if (Height(rect) <= 0 || index.GapsOf(*entry, corner).*side.gap < side.Distance(rect, columnBox)) continue;
    rect.*side.edge = columnBox.*side.edge;
    shape.UpdateBoundingRect();
    node.m_sign |= side.mark;
    changed = true;
  }
  return changed;
}

void AlignChild(NupaNode& node, const tagRECT& columnBox, NupaNodeShapeObject& index) {
  // Measured once for both sides, before the first move.
  const tagRECT outerBox = LayoutBoxOf(node);
  bool changed = false;
  for (const Side& side : {kLeft, kRight}) {
    changed |= MoveOntoEdge(node, outerBox, columnBox, side);
    changed |= SquareCorners(node, columnBox, side, index);
  }
  if (changed) {
    OptimizeShape(node.m_shape);
    // The lookup and the widening below work with the index, which has to know the new outline.
    index.RefreshShapes();
  }

  const auto entry = index.Find(&node);
  if (node.m_shape.IsRegular() || entry == index.end()) return;
  index.RefreshShapes();
  index.WidenSteps(entry, kAnyStep, kAnyStep);
}

}  // namespace

void AlignWithColumnEdges(FrameFilling& filling) {
  for (const Ref<NupaLColumn>& column : filling.columns) {
    for (const NupaNodePtr& child : column->m_list) AlignChild(*child, column->Box(), filling.index);
  }
}
