/*
 * Moves the top and bottom edges of columns outwards in two passes. LevelColumns goes through the
 * multi-columns that have several columns and gives each a common span; StretchSingleColumns then
 * fills the gaps around the others, and so relies on edges that are already level. Both stay
 * within the growth limits of the columns and refit a multi-column once its columns have moved.
 */
#include "ReadOrder/grow/ColumnHeights.h"

#include "Nupa/layout/SideLists.h"

namespace {

struct Span {
  int32_t top = 0;
  int32_t bottom = 0;
};

// Turned inside out, so that nothing can be stretched towards it.
constexpr Span kNoRoom{NupaNodeShapeObject::kUnbounded.bottom, 0};

void FitToColumns(NupaLMultiColumn& multiColumn) {
  multiColumn.m_shape = NupaShape(UnionOfLayoutBoxes(ToNodeList(multiColumn.m_columns)));
}

// The most that a column asks for, within the room that all have. Only the columns that can reach an edge count for it.
Span CommonSpan(const NupaLMultiColumn& multiColumn, Span bounds) {
  Span room = bounds;
  // Starts inside out, so that the first column that can reach an edge replaces the value. If none
  // can, the target lies past the opposite edge and nothing is stretched.
  Span wanted{bounds.bottom, bounds.top};
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    const tagRECT& limit = GrowthLimitOf(*column);
    const tagRECT expanded = ExpandedBoxOf(*column);
    // A column whose limit begins below the multi-column's top has something above it, and must
    // not hold back the others.
    if (limit.top <= multiColumn.Box().top) {
      room.top = std::max({room.top, limit.top, 0});
      wanted.top = std::min(wanted.top, expanded.top);
    }
    if (limit.bottom >= multiColumn.Box().bottom) {
      room.bottom = std::min(room.bottom, limit.bottom);
      wanted.bottom = std::max(wanted.bottom, expanded.bottom);
    }
  }
  // If the room starts at 1100 and the highest wish is 1200, the common top is 1200; with a wish
  // of 1050 it is 1100.
  return {std::max(room.top, wanted.top), std::min(room.bottom, wanted.bottom)};
}

void StretchColumn(NupaLColumn& column, Span target) {
  const tagRECT& limit = GrowthLimitOf(column);
  // The zero keeps an edge in place when the target or the column's own limit lies inside its box.
  SnapTop(column, std::max(column.Box().top - std::max(target.top, limit.top), 0));
  SnapBottom(column, std::max(std::min(target.bottom, limit.bottom) - column.Box().bottom, 0));
}

void LevelColumn(NupaLColumn& column, Span target) {
  const tagRECT expanded = ExpandedBoxOf(column);
  // A column with this mark goes no higher than its own expanded box, even if its neighbours do.
  if (column.HasMark(LCT_FreeAbove)) target.top = std::max(target.top, expanded.top);
  if (column.HasMark(LCT_FreeBelow)) target.bottom = std::min(target.bottom, expanded.bottom);
  StretchColumn(column, target);
}

int32_t TopClaimedBy(const NupaLMultiColumn& multiColumn) {
  const int32_t top = multiColumn.Box().top;
  // A single column has not been levelled yet, so the top it still asks for counts as well.
  return multiColumn.m_columns.size() == 1 ? std::min(top, ExpandedBoxOf(*multiColumn.m_columns.front()).top) : top;
}

int32_t TopClaimedBelow(NupaLColumn& column, NupaNodeShapeObject& index) {
  // This value stays if nothing stands below, and then leaves the caller's minimum as it was.
  int32_t claimed = kMaxCoordinate;
  const auto entry = index.Find(&column);
  if (entry == index.end()) return claimed;

  index.BuildNeighbourLists();
  const int32_t bottom = column.Box().bottom;
  for (const auto& neighbour : index.NeighboursOf(*entry).horizontallyOverlapping) {
    if (LayoutBoxOf(*neighbour->node).top < bottom) continue;
    const int32_t wantedTop = ExpandedBoxOf(*neighbour->node).top;
    // With the column ending at 3000 and asking for 3050, a neighbour below that wants to start at
    // 3060 claims 3060. One that wants 2950 would cut into the column, so the column's own 3050 is
    // used.
    claimed = std::min(claimed, wantedTop < bottom ? ExpandedBoxOf(column).bottom : wantedTop);
  }
  return claimed;
}

void WidenToLayouts(const ColumnLayouts& layouts, NupaLMultiColumn& multiColumn, const tagRECT& frameBox) {
  const tagRECT box = multiColumn.Box();
  const LayoutEdges edges = FindLayoutEdges(layouts, {frameBox.left, frameBox.top, box.left, frameBox.bottom},
                                            {box.right, frameBox.top, frameBox.right, frameBox.bottom});
  SideMoves moves{edges.left > 0 ? box.left - edges.left : 0, edges.right > 0 ? edges.right - box.right : 0};
  // With one edge and a width known, the other edge follows: 1000 plus 3000 gives 4000. It is used
  // only if it lies between the present right side and the frame's.
  if (edges.width > 0 && edges.left > 0 && edges.right == 0) {
    const int32_t right = edges.left + edges.width;
    if (box.right <= right && right <= frameBox.right) moves.right = right - box.right;
  }
  if (edges.width > 0 && edges.left == 0 && edges.right > 0) {
    const int32_t left = edges.right - edges.width;
    if (frameBox.left <= left && left <= box.left) moves.left = box.left - left;
  }
  if (moves.left <= 0 && moves.right <= 0) return;
  multiColumn.ExtendLeft(moves.left);
  multiColumn.ExtendRight(moves.right);
}

Span RoomAround(const NupaLFramed& frame, MultiColumnList::const_iterator position, NupaNodeShapeObject& index) {
  const NupaLMultiColumn& multiColumn = **position;
  // Headers and footers keep their height.
  if ((multiColumn.m_sign & SGN_HeaderORFooter) != 0) return kNoRoom;

  Span room{GrowthLimitOf(frame).top, GrowthLimitOf(frame).bottom};
  // The loop runs downwards, so the multi-column above already has its final bottom.
  if (position != frame.m_multiColumns.begin()) room.top = (*std::prev(position))->Box().bottom;
  if (const auto next = std::next(position); next != frame.m_multiColumns.end()) {
    room.bottom = std::min(room.bottom, TopClaimedBy(**next));
  } else if (!multiColumn.m_columns.empty()) {
    // The last one has no multi-column after it, so the index is asked what stands below its
    // column.
    room.bottom = std::min(room.bottom, TopClaimedBelow(*multiColumn.m_columns.front(), index));
  }
  return room;
}

}  // namespace

void LevelColumns(const NupaLFramed& frame, NupaNodeShapeObject& index) {
  Span bounds{GrowthLimitOf(frame).top, GrowthLimitOf(frame).bottom};
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    if (multiColumn->m_columns.size() > 1) {
      const Span common = CommonSpan(*multiColumn, bounds);
      for (const Ref<NupaLColumn>& column : multiColumn->m_columns) LevelColumn(*column, common);
      FitToColumns(*multiColumn);
      // The next multi-column's limits depend on where these columns now end.
      RemeasureGrowthLimits(index);
    }
    // Moves on for single columns too, so that no later multi-column is levelled up into an
    // earlier one.
    bounds.top = multiColumn->Box().bottom;
  }
}

void StretchSingleColumns(const ColumnLayouts& layouts, const NupaLFramed& frame, NupaNodeShapeObject& index) {
  for (auto position = frame.m_multiColumns.begin(); position != frame.m_multiColumns.end(); ++position) {
    NupaLMultiColumn& multiColumn = **position;
    if (multiColumn.m_columns.size() > 1) continue;
    const Span room = RoomAround(frame, position, index);
    // Without a column there is nothing to refit to, so the multi-column's own edges are moved.
    if (multiColumn.m_columns.empty()) {
      WidenToLayouts(layouts, multiColumn, frame.Box());
      multiColumn.ExtendTop(std::max(multiColumn.Box().top - room.top, 0));
      multiColumn.ExtendBottom(std::max(room.bottom - multiColumn.Box().bottom, 0));
    } else {
      StretchColumn(*multiColumn.m_columns.front(), room);
      FitToColumns(multiColumn);
    }
  }
}
