/*
 * Objects are taken in list order, and each one that stands clear of the columns first gets a wish
 * for its sides and then one for up and down. A wish is cut to the gaps that the index reports
 * before SnapOutwards applies it. The index is refreshed after each successful snap, so later
 * objects are measured against the grown outlines and earlier ones take shared room first.
 */
#include "ReadOrder/fill/GrowFreeObjects.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/logical/NupaLTextLine.h"

namespace {

// The limit is inclusive: a gap of 299 is closed and one of 300 stays.
constexpr int32_t kMaxClosedGap = 299;  // twips

// Its tab stops are measured from the margins, so it needs the whole width.
bool IsTabbedHeaderLine(const NupaNode& object) {
  if ((object.m_sign & SGN_HeaderORFooter) == 0) return false;
  const std::vector<Ref<NupaLTextLine>> lines = CollectNodes<NupaLTextLine>(object);
  return lines.size() == 1 && !lines.front()->GetTabs().empty();
}

// The box must lie strictly between the band's top and bottom, but sideways it only has to overlap
// it. So the distances to both edges are positive whenever a band is returned. The first match
// wins.
Ref<NupaLMultiColumn> EnclosingMultiColumn(const NupaLFramed& frame, const tagRECT& box) {
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    const tagRECT& band = multiColumn->Box();
    if (band.top < box.top && band.bottom > box.bottom && band.left < box.right && band.right > box.left) {
      return multiColumn;
    }
  }
  return nullptr;
}

bool HasColumnAboveOrBelow(const NupaLMultiColumn& multiColumn, const tagRECT& box) {
  return std::any_of(multiColumn.m_columns.begin(), multiColumn.m_columns.end(), [&](const Ref<NupaLColumn>& column) {
    return column->Box().left < box.right && column->Box().right > box.left;
  });
}

// How far one object wants to grow. `outerBox` is taken before it does.
struct FreeObject {
  // The tabbed line's distances to the frame are only starting values for MovesToEdges. A side
  // that is still 0 after the layout edges were tried falls back to the object's own expansion,
  // each side for itself.
  SideMoves SideWish(const ColumnLayouts& layouts) const {
    const tagRECT& frameBox = frame.Box();
    SideMoves moves;
    if (IsTabbedHeaderLine(object)) {
      moves = {std::max(object.Box().left - frameBox.left, 0), std::max(frameBox.right - object.Box().right, 0)};
    }
    moves = MovesToEdges(object, FindLayoutEdgesAround(layouts, object), moves);

    const tagRECT expanded = ExpandedBoxOf(object);
    if (moves.left == 0) moves.left = OwnWish(outerBox.left - expanded.left, outerBox.left - frameBox.left);
    if (moves.right == 0) moves.right = OwnWish(expanded.right - outerBox.right, frameBox.right - outerBox.right);
    return moves;
  }

  // Inside a multi-column the wish is the whole distance to its top and bottom, provided that some
  // column shares part of the box's width. Without such a column the object stays as high as it
  // is.
  VerticalMoves VerticalWish() const {
    if (const Ref<NupaLMultiColumn> band = EnclosingMultiColumn(frame, outerBox)) {
      if (!HasColumnAboveOrBelow(*band, outerBox)) return {};
      return {outerBox.top - band->Box().top, band->Box().bottom - outerBox.bottom};
    }
    const tagRECT expanded = ExpandedBoxOf(object);
    return {OwnWish(outerBox.top - expanded.top, outerBox.top - frame.Box().top),
            OwnWish(expanded.bottom - outerBox.bottom, frame.Box().bottom - outerBox.bottom)};
  }

  // With an expansion of 40 and a gap of 200, an object in a box frame asks for 200; with a gap of
  // 400, or in another frame, it asks for 40.
  int32_t OwnWish(int32_t expansion, int32_t gapToFrame) const {
    return isBoxFrame && gapToFrame <= kMaxClosedGap ? std::max(expansion, gapToFrame) : expansion;
  }

  const NupaNode& object;
  const tagRECT outerBox;
  const NupaLFramed& frame;
  const bool isBoxFrame;
};

SideMoves Within(SideMoves moves, const NeighbourGaps& room) {
  return {std::min(moves.left, room.left), std::min(moves.right, room.right)};
}

// The parent's limit is measured from the object's own box, not from the outer box that the wish
// started from.
VerticalMoves Within(VerticalMoves moves, const NeighbourGaps& room, const NupaNode& object) {
  moves = {std::min(moves.up, room.up), std::min(moves.down, room.down)};
  if (!object.m_Parent) return moves;
  const tagRECT& parent = object.m_Parent->Box();
  return {std::min(moves.up, object.Box().top - parent.top), std::min(moves.down, parent.bottom - object.Box().bottom)};
}

}  // namespace

void GrowFreeObjects(FrameFilling& filling, const ColumnLayouts& layouts, bool isBoxFrame) {
  NupaNodeShapeObject& index = filling.index;
  RemeasureGrowthLimits(index);
  for (const NupaNodePtr& object : filling.objects) {
    const auto entry = index.Find(object);
    if (entry == index.end()) continue;
    // This comes before the tests below, so that objects which are then passed over have their
    // steps widened too.
    if (!object->m_shape.IsRegular()) index.WidenSteps(entry, kMaxCoordinate, kMaxCoordinate);
    if (IsSnapped(*object, kAllEdgesSnapped) || StandsOut(*object)) continue;

    const FreeObject free{*object, LayoutBoxOf(*object), filling.frame, isBoxFrame};
    if (!filling.ColumnsCrossing(free.outerBox).empty()) continue;
    if (SnapOutwards(*object, Within(free.SideWish(layouts), index.GapsAround(*entry)))) index.RefreshShapes();
    // The gaps are read again here, because the sideways growth may have brought other neighbours
    // above or below the object.
    if (SnapOutwards(*object, Within(free.VerticalWish(), index.GapsAround(*entry), *object))) index.RefreshShapes();
  }
}
