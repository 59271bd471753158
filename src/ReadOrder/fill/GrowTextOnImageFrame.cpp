/*
 * The areas of the frame, without those marked as the image under the text, go into an index
 * bounded by the frame's outline. Each is then grown up and down and afterwards sideways, so
 * height is claimed before width. The index is refreshed after each successful snap, and areas
 * later in the index get what earlier ones left.
 */
#include "ReadOrder/fill/GrowTextOnImageFrame.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/grow/EdgeMoves.h"

namespace {

constexpr int32_t kMaxSmoothedStep = 100;  // twips, across and down

// The subframe is null for an area of the frame itself.
void GrowVertically(NupaNodeShapeObject& index, NupaNodeShapeObject::Position entry, const NupaNodePtr& subframe) {
  NupaNode& area = *entry->node;
  const tagRECT box = LayoutBoxOf(area);
  const tagRECT wanted = ExpandedBoxOf(area);
  // Box, wish and room are all taken before the steps are smoothed, so the moves are measured from
  // the outline as it was.
  const NeighbourGaps room = index.GapsAround(*entry);
  if (area.m_shape.rects.size() > 1) {
    index.WidenSteps(entry, kMaxSmoothedStep, kMaxSmoothedStep);
    OptimizeShape(area.m_shape);
  }

  VerticalMoves moves{std::min(box.top - wanted.top, room.up), std::min(wanted.bottom - box.bottom, room.down)};
  if (subframe) {
    // This cut reads the area's box after smoothing. With a wish of 120, a room of 90 and 50 left
    // to the subframe's top, the area moves up by 50.
    moves.up = std::min(moves.up, area.Box().top - subframe->Box().top);
    moves.down = std::min(moves.down, subframe->Box().bottom - area.Box().bottom);
  }
  if (SnapOutwards(area, moves)) index.RefreshShapes();
}

void GrowSideways(NupaNodeShapeObject& index, NupaNodeShapeObject::Position entry, const NupaNodePtr& subframe) {
  NupaNode& area = *entry->node;
  const tagRECT box = LayoutBoxOf(area);
  const tagRECT wanted = ExpandedBoxOf(area);
  const NeighbourGaps room = index.GapsAround(*entry);

  SideMoves moves{std::min(box.left - wanted.left, room.left), std::min(wanted.right - box.right, room.right)};
  // A negative move would mean that the area asks for less than it has, so it counts as no
  // tolerance for aligning the edges.
  area.m_shape.AlignRectEdges(std::max(moves.left, 0), std::max(moves.right, 0));
  OptimizeShape(area.m_shape);
  if (subframe) {
    moves.left = std::min(moves.left, area.Box().left - subframe->Box().left);
    moves.right = std::min(moves.right, subframe->Box().right - area.Box().right);
  }
  if (SnapOutwards(area, moves)) index.RefreshShapes();
}

}  // namespace

void GrowTextOnImageFrame(const CROD& rod, const NupaLFramed& frame) {
  rod.Checkpoint("Before_GrowTextOnImageFrame", frame.Self());
  NupaNodeShapeObject index(frame.m_shape);
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(frame)) {
    // Left in the index, the image would count as a neighbour of the very text that lies on it.
    if (!area->HasMark(LAT_ImageUnderText)) index.AddNodes({area});
  }
  index.Build();

  for (auto entry = index.begin(); entry != index.end(); ++entry) {
    NupaNodePtr subframe = entry->node->FindAncestorOfType(NodeType::Frame);
    // The index is already bounded by the frame, so only a nested frame needs the extra limit.
    if (subframe == &frame) subframe.reset();
    GrowVertically(index, entry, subframe);
    GrowSideways(index, entry, subframe);
  }
  rod.Checkpoint("After_GrowTextOnImageFrame", frame.Self());
}
