/*
 * Fits area shapes to their surroundings and cuts drawn shapes to the page. The two passes over
 * the change sets write straight to each new area's shape: clipping marks a set as done, while
 * widening keeps its own list of page shapes in step as it goes. The cutting functions share
 * nothing with them and return a new shape.
 */
#include "editing/NewAreaShapes.h"

#include <algorithm>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/AreaTrim.h"
#include "editing/CTLOShapeObjects.h"

namespace {

bool WidenRects(NupaShape& shape, const CTLOShapeObjects& shapes, const CTLOShapeObjects::Entry& entry) {
  const NupaShape before = shape;
  const tagRECT& box = shape.boundingRect;
  for (size_t index = 0; index < shape.rects.size(); ++index) {
    tagRECT& rect = shape.rects[index];
    const NeighbourGaps gaps = shapes.GapsOf(entry, index);
    // All or nothing: with the box at 100 and the rectangle at 130, a gap of 40 moves the edge to
    // 100, and a gap of 20 leaves it at 130.
    if (rect.left > box.left && rect.left - box.left <= gaps.left) rect.left = box.left;
    if (rect.right < box.right && box.right - rect.right <= gaps.right) rect.right = box.right;
  }
  return shape != before;
}

}  // namespace

void ClipReplacementAreas(ZoneAreaSets& changes, const NupaShape& region) {
  for (CZoneAreaSet& change : changes) {
    if (change.IsDone(ZES_AreasClipped)) continue;
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(change.m_newAreas)) {
      if (!area->m_pZone) continue;
      // Taken before both trims, so putting it back reverts them along with the subtraction.
      const NupaShape unclipped = area->m_shape;
      TrimTopForRegion(area->m_shape, area->m_pZone->Box(), region.boundingRect);
      TrimBottomForRegion(area->m_shape, area->m_pZone->Box(), region.boundingRect);
      SubtractRegion(area->m_shape, region, area->m_pZone->m_shape, BandEdges::Outside);
      // Clipped to nothing, the area of a zone under the region would leave the zone's letters outside every area.
      if (!area->m_shape.IsSet()) area->m_shape = unclipped;
    }
    change.m_doneSteps |= ZES_AreasClipped;
  }
}

void WidenNewAreas(const NupaLogPage& page, const ZoneAreaSets& changes) {
  CTLOShapeObjects shapes = CollectPageAreaShapes(page);
  for (const CZoneAreaSet& change : changes) {
    for (const NupaNodePtr& area : change.m_newAreas) {
      const CTLOShapeObjects::Position entry = shapes.Find(area);
      if (entry == shapes.end() || !WidenRects(area->m_shape, shapes, *entry)) continue;
      // The list must show the widened shape before the next area is measured, or two neighbours
      // could both take the same free space.
      shapes.RemoveNodeOfEntry(entry);
      shapes.AddNodeShape(area->m_shape, area, CTLOShapeObjects::kSelected);
    }
  }
}

NupaShape WithinThePage(const NupaShape& drawn, _LS_SIZE pageSize) {
  const tagRECT page = {0, 0, pageSize.width, pageSize.height};
  if (!drawn.IsSet() || Contains(page, drawn.boundingRect)) return drawn;
  NupaShape shape = drawn;
  // On a page 1000 wide, a rectangle from 900 to 1100 ends at 1000.
  return shape.ClipToRect(page) ? shape : NupaShape();
}

NupaShape BelowAndRightOfTheOrigin(const NupaShape& drawn) {
  return WithinThePage(drawn, {kMaxCoordinate, kMaxCoordinate});
}
