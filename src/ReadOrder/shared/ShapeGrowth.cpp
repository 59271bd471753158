/*
 * Grows a box in passes: each looks up what overlaps the current box and widens it over the hits,
 * which may bring new overlaps. Extending puts one step to the nearest entry between two such
 * growths.
 */
#include "ReadOrder/shared/ShapeGrowth.h"

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/BoxGrowth.h"

using OverlapTest = NupaNodeShapeObject::OverlapTest;

bool GrowShapeByOverlaps(NupaNodeShapeObject& list, NupaShape& shape, NupaNodeShapeObject::Positions& hits) {
  if (Contains(kUnsetRect, shape.boundingRect)) return false;
  for (bool grew = false;; grew = true) {
    const tagRECT before = shape.boundingRect;
    hits = list.FindOverlapping(shape, OverlapTest::Rectangles);
    shape = NupaShape(before);
    for (const auto& hit : hits) GrowToOneRect(shape, hit->node->m_shape);
    // A last pass without growth makes the hits fit the final box. If the first pass widens 0..10
    // to 0..15 and the second adds nothing, the second returns true.
    if (Contains(before, shape.boundingRect)) return grew;
  }
}

bool ExtendShapeToNeighbours(NupaNodeShapeObject& list, NupaShape& shape, ShapeSides sides,
                             NupaNodeShapeObject::Positions& hits) {
  const tagRECT before = shape.boundingRect;
  const bool grewByOverlaps = GrowShapeByOverlaps(list, shape, hits);
  const auto nearest = list.FindNearest(shape, sides);
  if (nearest == list.end()) return grewByOverlaps;

  GrowToOneRect(shape, nearest->shape);
  const bool grew = grewByOverlaps || !Contains(before, shape.boundingRect);
  // The call stands on the left, or a shape that had grown before would skip it and keep old hits.
  return GrowShapeByOverlaps(list, shape, hits) || grew;
}

NodeList CollectOverlappingNodes(NupaNodeShapeObject& list, const NupaShape& shape) {
  NodeList nodes;
  for (const auto& hit : list.FindOverlapping(shape, OverlapTest::Boxes)) nodes.push_back(hit->node);
  return nodes;
}
