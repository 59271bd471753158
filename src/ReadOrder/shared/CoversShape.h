// Whether one shape lies wholly within another.
#pragma once

#include <algorithm>

#include "Nupa/geometry/NupaShape.h"

// True for a shape without rectangles.
inline bool CoversEveryRect(const NupaShape& cover, const NupaShape& shape) {
  return std::ranges::all_of(shape.rects, [&](const tagRECT& rect) { return Covers(cover, rect); });
}
