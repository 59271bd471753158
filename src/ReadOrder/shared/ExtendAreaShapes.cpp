/*
 * Grows the areas' shapes into the free space, then replaces each by its bounding box where the
 * list finds no overlap with that box.
 */
#include "ReadOrder/shared/ExtendAreaShapes.h"

#include "Nupa/layout/NupaLFramed.h"

void ExtendAreaShapes(const NupaLFramed& frame, NupaNodeShapeObject& list) {
  list.AddNodes(CollectNodesOfType(frame, NodeType::Area));
  list.Build();
  list.GrowShapesToNeighbours();
  for (const NupaNodeShapeObject::Entry& entry : list) {
    const NupaShape box(entry.node->m_extShape.boundingRect);
    if (list.FindOverlapping(box, NupaNodeShapeObject::OverlapTest::Rectangles).empty()) entry.node->m_extShape = box;
  }
}
