/*
 * Takes each text area of irregular shape and marks the areas that have a rectangle in its box,
 * each by its own shape.
 */
#include "ReadOrder/rulelines/MarkKnockedAreas.h"

#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/rulelines/FrameShapes.h"

void MarkKnockedAreas(const NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  for (const Ref<NupaLArea>& knocked : NodesOf<NupaLArea>(frame.m_list)) {
    if (!knocked->IsText() || knocked->m_shape.IsRegular()) continue;
    // The area finds itself here too, which is how it gets its own mark.
    for (const NupaNodeShapeObject::Position& hit : EntriesWithRectIn(shapes, knocked->Box())) {
      if (const Ref<NupaLArea> area = hit->node.As<NupaLArea>()) {
        area->m_areaType |= area->m_shape.IsRegular() ? LAT_Inset : LAT_Knocked;
      }
    }
  }
}
