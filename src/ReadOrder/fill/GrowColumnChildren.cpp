/*
 * Grows the children of each column, first sideways to the column's edges and then into the free
 * space above and below. A frame that reaches the edge may spread on over neighbouring columns of
 * the same multi-column. Each child changes the room of those after it, so the growth limits are
 * measured again between the two steps.
 */
#include "ReadOrder/fill/GrowColumnChildren.h"

#include "Nupa/layout/SideEdge.h"
#include "ReadOrder/fill/FillGaps.h"

namespace {

// The columns come in the order in which the frame meets them.
template <class Iterator>
void SpreadOverColumns(NupaNode& frame, SideEdge side, Iterator first, Iterator last) {
  for (; first != last; ++first) {
    const NupaLColumn& column = **first;
    // The move is tried on a copy of the shape, and the frame itself changes only when no area of
    // the column is in the way.
    NupaShape spread = frame.GetShapeByKind(ShapeKind::Layout);
    const int32_t move = side.Overhang(column.Box(), spread.boundingRect);
    side.Extend(spread, move);
    NodeList inTheWay;
    column.CollectAreasOverlapping(spread, inTheWay);
    // The first blocked column ends the spread, so the frame cannot jump over it to a free one.
    if (!inTheWay.empty()) return;
    side.Extend(frame, move);
  }
}

void GrowSideways(NupaNode& node, const ColumnList& columns, ColumnList::const_iterator column) {
  const tagRECT box = LayoutBoxOf(node);
  // The column and the growth limit both bind; the narrower one decides on each side.
  const tagRECT room = Intersection((*column)->Box(), GrowthLimitOf(node));
  const bool isFrame = node.Is(NodeType::Frame);
  if (box.left > room.left) {
    SnapLeft(node, box.left - room.left);
    // The reverse iterator made from column points to the one before it, so the walk starts with
    // the left neighbour and not with the column itself.
    if (isFrame) SpreadOverColumns(node, SideEdge::Left(), std::make_reverse_iterator(column), columns.rend());
  }
  if (room.right > box.right) {
    SnapRight(node, room.right - box.right);
    if (isFrame) SpreadOverColumns(node, SideEdge::Right(), std::next(column), columns.end());
  }
}

void GrowChildren(const ColumnList& columns, ColumnList::const_iterator column, NupaNodeShapeObject& index) {
  std::vector<NupaNodePtr> children = NodesOf((*column)->m_list);
  // Without the rule lines the room of a child runs on to the next real one. A line that is in the
  // index still takes its space out of the gap.
  std::erase_if(children, [](const NupaNodePtr& child) { return child.Is(NodeType::RuleLine); });

  tagRECT room = (*column)->Box();
  for (size_t place = 0; place < children.size(); ++place) {
    NupaNode& node = *children[place];
    room.bottom = place + 1 < children.size() ? LayoutBoxOf(*children[place + 1]).top : (*column)->Box().bottom;
    GrowSideways(node, columns, column);
    // The sideways growth may have changed what is in the way, so the index must be brought up to
    // date before the gaps are taken from it.
    RemeasureGrowthLimits(index);
    FillGaps(node, room, index);
    // Taken after the growth, so that the next child is not offered space that this one has just
    // filled.
    room.top = LayoutBoxOf(node).bottom;
  }
}

}  // namespace

void GrowColumnChildren(FrameFilling& filling) {
  RemeasureGrowthLimits(filling.index);
  for (const Ref<NupaLMultiColumn>& multiColumn : filling.frame.m_multiColumns) {
    const ColumnList& columns = multiColumn->m_columns;
    for (auto column = columns.begin(); column != columns.end(); ++column) GrowChildren(columns, column, filling.index);
  }
}
