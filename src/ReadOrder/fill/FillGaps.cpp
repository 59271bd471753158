/*
 * Gives a node the free space that touches it from above and below within its room. The band
 * between node and room is cut by the layout shapes of whatever the index finds there, and the
 * connected part next to the node is the gap. An area merges the gap into its shape and has its
 * zone clipped to it; where that is not possible, the height of the gap is added to the distance
 * from text.
 */
#include "ReadOrder/fill/FillGaps.h"

#include "Nupa/geometry/CRectSet.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/physical/NupaPZone.h"
#include "ReadOrder/grow/EdgeMoves.h"

namespace {

constexpr int32_t kMaxTrimmedStep = 100;  // twips, across and down

NupaShape FreePartOf(const tagRECT& band, NupaNodeShapeObject& index) {
  // A node that already touches the end of its room leaves a band without height, and so no gap.
  if (band.top >= band.bottom || IsVoidRect(band)) return {};
  NupaShape free(band);
  for (const auto& entry : index.FindOverlapping(free, NupaNodeShapeObject::OverlapTest::Boxes)) {
    free.SubtractAllRects(entry->node->GetShapeByKind(ShapeKind::Layout), Subtraction::Free);
  }
  return free;
}

// Both give a shape that is not set when no free space adjoins the box.
NupaShape GapAbove(const tagRECT& box, const tagRECT& room, NupaNodeShapeObject& index) {
  const std::list<NupaShape> parts =
      FreePartOf({room.left, room.top, room.right, box.top}, index).SplitIntoConnectedShapes(true);
  // Just the last part is looked at, and it counts if it reaches down to the box. Free space that
  // ends higher up is cut off from the node by something.
  return !parts.empty() && parts.back().boundingRect.bottom >= box.top ? parts.back() : NupaShape();
}

NupaShape GapBelow(const tagRECT& box, const tagRECT& room, NupaNodeShapeObject& index) {
  NupaShape free = FreePartOf({room.left, box.bottom, room.right, room.bottom}, index);
  if (!free.IsSet()) return {};
  OptimizeShape(free);
  const std::list<NupaShape> parts = free.SplitIntoConnectedShapes(true);
  return !parts.empty() && parts.front().boundingRect.top <= box.bottom ? parts.front() : NupaShape();
}

NupaShape Merged(NupaShape shape, const NupaShape& gap) {
  shape.AppendRects(gap);
  shape.NormalizeRects();
  // Small steps would make the outline needlessly ragged, so they are trimmed before the shape is
  // optimised.
  shape.TrimSteps(kMaxTrimmedStep, kMaxTrimmedStep);
  OptimizeShape(shape);
  return shape;
}

bool CanTakeShape(const NupaLArea& area, const NupaShape& shape) {
  // A table takes a gap only if its shape stays regular. An area with a distance on one side or
  // more does not change its shape at all.
  return (!area.IsTable() || shape.IsRegular()) && area.m_distfromtext == _LS_MARGIN{};
}

// The gap counts as a distance only when it runs along the whole edge of the box.
void TakeGap(NupaDecoratedNode& node, const NupaShape& gap, const tagRECT& box, int32_t& distance) {
  if (!gap.IsSet()) return;
  const NupaShape merged = Merged(node.m_shape, gap);
  // The merged rectangles must form a chain, otherwise the gap is dropped without being noted as a
  // distance either.
  if (!IsChain(merged.rects)) return;

  if (NupaLArea* area = node.As<NupaLArea>(); area && CanTakeShape(*area, merged)) {
    area->m_shape = merged;
    ClipZoneToArea(*area);
  } else if (ContainsHorizontally(gap.boundingRect, box)) {
    // Added to what is there: a distance of 20 and a gap 60 high give 80.
    distance += Height(gap.boundingRect);
  }
}

}  // namespace

void FillGaps(NupaNode& node, const tagRECT& room, NupaNodeShapeObject& index) {
  const Ref<NupaDecoratedNode> filler = node.Self().As<NupaDecoratedNode>();
  if (!filler) return;
  const tagRECT box = LayoutBoxOf(node);
  TakeGap(*filler, GapAbove(box, room, index), node.Box(), filler->m_distfromtext.top);
  // If the gap above was noted as a distance, the area no longer passes CanTakeShape, so the gap
  // below can become a distance too, but not a part of the shape.
  if (node.Is<NupaLArea>()) TakeGap(*filler, GapBelow(box, room, index), box, filler->m_distfromtext.bottom);
}

void ClipZoneToArea(const NupaLArea& area) {
  if (!area.m_pZone) return;
  NupaShape& zone = area.m_pZone->m_shape;
  zone.ClipTo(area.m_shape);
  // Clipping can leave pieces that do not touch, and a zone must stay in one piece.
  if (zone.SplitIntoConnectedShapes(false).size() > 1) zone = area.m_shape;
}
