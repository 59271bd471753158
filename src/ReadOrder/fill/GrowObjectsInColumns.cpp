/*
 * Each object is first squared if nothing else overlaps its box, then grown up and down and after
 * that sideways. The text areas that overlap it set the first target, and the columns that it
 * crosses set the fallback. All moves are capped by the gaps in the shared index, which is
 * refreshed after each change so that the next step and the next object see it. Rule lines are not
 * grown but dropped from the filling.
 */
#include "ReadOrder/fill/GrowObjectsInColumns.h"

#include "Nupa/layout/SideLists.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

// The boxes of the areas that flow around an object.
struct TextAround {
  tagRECT box;    // as they are
  tagRECT reach;  // what the object may grow to among them
  tagRECT limit;  // the room that they have
};

// The comparisons are strict, so a rectangle that only touches the object's top or bottom does not
// count as level with it.
tagRECT BoxOfRectsLevelWith(const NodeList& areas, const tagRECT& object) {
  NupaShape level;
  for (const NupaNodePtr& area : areas) {
    for (const tagRECT& rect : area->m_shape.rects) {
      if (object.top < rect.bottom && object.bottom > rect.top) level.AddRect(rect);
    }
  }
  return level.boundingRect;
}

tagRECT ReachAmong(const NodeList& areas, const NupaNode& object) {
  tagRECT reach = UnionShapeOfNodes(areas, ShapeKind::Expanded).boundingRect;
  // When the object lies within the areas' common box, that box says nothing about where the text
  // beside it ends, so only the rectangles level with the object are used.
  if (Overlaps(object.m_shape, NupaShape(reach))) reach = BoxOfRectsLevelWith(areas, object.Box());

  // Nothing stands beyond the first and the last area of a column.
  for (const NupaNodePtr& area : areas) {
    const Ref<NupaLColumn> column = area->m_Parent.As<NupaLColumn>();
    if (!column) continue;
    const NodeList& content = column->m_areas;
    // In a column from 0 to 5000 whose first area would expand up to 300, the reach still starts
    // at 0.
    if (content.empty() || content.front() == area) reach.top = std::min(reach.top, column->Box().top);
    if (content.empty() || content.back() == area) reach.bottom = std::max(reach.bottom, column->Box().bottom);
  }
  return reach;
}

std::optional<TextAround> FindTextAround(const NupaLFramed& frame, const NupaNode& object) {
  NodeList areas;
  frame.CollectAreasOverlapping(object.m_shape, areas);
  if (areas.empty()) return std::nullopt;
  return TextAround{UnionOfLayoutBoxes(areas), ReachAmong(areas, object),
                    UnionShapeOfNodes(areas, ShapeKind::Extended).boundingRect};
}

// Turned inside out when the box crosses no column.
tagRECT SpanOfColumns(const FrameFilling& filling, const tagRECT& box) {
  const tagRECT& bounds = filling.contentBox;
  // Without a crossing column, the distances from a box inside the content box to this span are
  // not positive, so the span then asks for no growth.
  tagRECT span{bounds.right, bounds.bottom, bounds.left, bounds.top};
  for (const Ref<NupaLColumn>& column : filling.ColumnsCrossing(box)) span = Union(span, column->Box());
  return span;
}

VerticalMoves VerticalGrowth(const tagRECT& box, const std::optional<TextAround>& text, const tagRECT& span,
                             const NeighbourGaps& room) {
  VerticalMoves moves;
  if (text && !IsVoidRect(text->box)) {
    // The target never falls short of the text as it stands. With a reach from 400, a limit from
    // 600 and text from 700, the target's top is 600; a box at 1000 then moves up by 400, or by
    // 300 if that is all the room.
    const tagRECT target = Union(Intersection(text->limit, text->reach), text->box);
    if (box.top > text->reach.top) moves.up = std::min(box.top - target.top, room.up);
    if (text->reach.bottom > box.bottom) moves.down = std::min(target.bottom - box.bottom, room.down);
  }
  // A side that the text gave no growth falls back to the edge of the columns.
  if (moves.up <= 0) moves.up = std::min(box.top - span.top, room.up);
  if (moves.down <= 0) moves.down = std::min(span.bottom - box.bottom, room.down);
  return moves;
}

// Where something is in the way to the column's edge, the object only grows towards text that lies wholly beside it.
SideMoves SideGrowth(const tagRECT& box, const std::optional<TextAround>& text, const tagRECT& span,
                     const NeighbourGaps& room) {
  SideMoves moves{box.left - span.left, span.right - box.right};
  // Example: the box starts at 2000 and the span at 500, which asks for 1500. If the room is only
  // 800, the text's right end at 1700 sets the move to 300 instead. Text that reaches past the
  // box's left edge gives a negative move, so there is no growth on that side.
  if (text && moves.left > 0 && moves.left > room.left) moves.left = box.left - text->reach.right;
  if (text && moves.right > 0 && moves.right > room.right) moves.right = text->reach.left - box.right;
  return {std::min(moves.left, room.left), std::min(moves.right, room.right)};
}

void SquareIfAlone(NupaNode& object, NupaNodeShapeObject& index) {
  if (object.m_shape.IsRegular()) return;
  // One hit is allowed for the object's own entry. Boxes are compared rather than outlines, since
  // the squared object will cover its whole box.
  if (index.FindOverlapping(object.m_shape, NupaNodeShapeObject::OverlapTest::Boxes).size() > 1) return;
  object.m_shape = NupaShape(object.Box());
  index.RefreshShapes();
}

void GrowObject(FrameFilling& filling, NupaNode& object) {
  NupaNodeShapeObject& index = filling.index;
  const auto entry = index.Find(&object);
  if (entry == index.end()) return;

  const std::optional<TextAround> text = FindTextAround(filling.frame, object);
  const tagRECT box = LayoutBoxOf(object);
  const tagRECT span = SpanOfColumns(filling, box);
  // Both steps use the box, text and span measured before any growth; only the gaps are read anew
  // for the second.
  if (SnapOutwards(object, VerticalGrowth(box, text, span, index.GapsAround(*entry)))) index.RefreshShapes();
  if (SnapOutwards(object, SideGrowth(box, text, span, index.GapsAround(*entry)))) index.RefreshShapes();
}

}  // namespace

void GrowObjectsInColumns(FrameFilling& filling) {
  RemeasureGrowthLimits(filling.index);
  for (const NupaNodePtr& object : filling.objects) {
    SquareIfAlone(*object, filling.index);
    if (object.Is(NodeType::RuleLine)) {
      filling.DropRuleLine(object);
    } else {
      GrowObject(filling, *object);
    }
  }
}
