/*
 * Rebuilds the list with its neighbour lists, takes the entry's upward neighbours and strikes out
 * those beyond either limit.
 */
#include "Nupa/geometry/ShapeNeighbours.h"

#include "Nupa/base/NupaNode.h"

NupaNodeShapeObject::Positions GetShapeNeighbours(NupaNodeShapeObject& shapes, NupaNodeShapeObject::Position entry,
                                                  NupaNodeShapeObject::Tag tag, int32_t maxAbove, int32_t maxSideways) {
  shapes.Build(NupaNodeShapeObject::BuildMode::WithNeighbourLists);
  if (entry == shapes.end() || (tag != NupaNodeShapeObject::Tag::Any && entry->tag != tag)) return {};

  const tagRECT& own = entry->shape.boundingRect;
  NupaNodeShapeObject::Positions neighbours = shapes.NeighboursOf(*shapes.Find(entry->node)).upward;
  std::erase_if(neighbours, [&](NupaNodeShapeObject::Position neighbour) {
    const tagRECT& box = neighbour->node->Box();
    // With `maxAbove` 200 and an own top of 1000, a box ending at 800 stays and one ending at 799
    // goes. Asking for the unlimited value first keeps the sum from overflowing.
    const bool tooHigh = maxAbove != kMaxCoordinate && box.bottom + maxAbove < own.top;
    const bool tooWide = maxSideways != kMaxCoordinate && !ContainsHorizontally(Inflated(own, maxSideways, 0), box);
    return tooHigh || tooWide;
  });
  return neighbours;
}
