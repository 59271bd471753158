/*
 * Compares two shapes from coarse to fine: boxes that share no axis end the work at once, and the
 * rectangles are looked at after that.
 */
#include "core/logpage/ShapeRelation.h"

ShapeRelation GetShapeRelation(const NupaShape& first, const NupaShape& second) {
  const tagRECT &firstBox = first.boundingRect, &secondBox = second.boundingRect;
  if (!OverlapsVertically(firstBox, secondBox) && !OverlapsHorizontally(firstBox, secondBox)) return {};

  ShapeRelation relation{
      .sharesAxis = true, .boxInside = Contains(firstBox, secondBox), .meets = Overlaps(first, second)};
  const auto isCovered = [&](const tagRECT& rect) { return Covers(first, rect); };
  // Requiring `meets` matters for a second shape without rectangles, for which all_of alone would
  // be true.
  relation.inside =
      first.IsRegular() ? relation.boxInside : relation.meets && std::ranges::all_of(second.rects, isCovered);
  return relation;
}
