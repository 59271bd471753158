/*
 * Cuts a shape back around a region: the two trims take off full-width bands at its top and
 * bottom, and the subtraction removes the region and the loose pieces beside it.
 */
#include "editing/AreaTrim.h"

#include "Nupa/geometry/CRectSet.h"

// With the box top at 100 and a region from 150 to 200, a kept top of 160 cuts to 150 and returns
// -50, 220 cuts to 220 and returns -120, and 120 cuts nothing.
int32_t TrimTopForRegion(NupaShape& shape, const tagRECT& kept, const tagRECT& region) {
  if (kept.top < region.top) return 0;
  const tagRECT box = shape.boundingRect;
  const int32_t top = kept.top >= region.bottom ? kept.top : region.top;
  if (top <= box.top) return 0;
  SubtractRectFromShape(shape, {box.left, box.top, box.right, top});
  return box.top - top;
}

int32_t TrimBottomForRegion(NupaShape& shape, const tagRECT& kept, const tagRECT& region) {
  if (kept.bottom > region.bottom) return 0;
  const tagRECT box = shape.boundingRect;
  const int32_t bottom = kept.bottom <= region.top ? kept.bottom : region.bottom;
  if (bottom >= box.bottom) return 0;
  SubtractRectFromShape(shape, {box.left, bottom, box.right, box.bottom});
  return bottom - box.bottom;
}

void SubtractRegion(NupaShape& shape, const NupaShape& region, const NupaShape& zone, BandEdges edges) {
  for (const tagRECT& rect : region.rects) SubtractRectFromShape(shape, rect);
  const tagRECT& band = region.boundingRect;
  CRectSet pieces;
  for (const tagRECT& rect : shape.rects) {
    const bool beside =
        edges == BandEdges::Inside ? TouchesVertically(rect, band) : rect.top < band.bottom && rect.bottom > band.top;
    // Pieces wholly above or below the band stay whatever the zone is.
    if (!beside || Overlaps(zone, NupaShape(rect))) pieces.AddRect(rect, RectInsertion::Chain);
  }
  shape = pieces.ToShape();
}
