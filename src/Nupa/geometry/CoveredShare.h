// How much of one shape another covers.
#pragma once

#include "Nupa/geometry/NupaShape.h"

// 0 for a shape without surface.
inline float CoveredShare(const NupaShape& shape, const NupaShape& cover) {
  float total = 0;
  float covered = 0;
  for (const tagRECT& rect : shape.rects) {
    const float surface = static_cast<float>(Width(rect)) * static_cast<float>(Height(rect));
    total += surface;
    covered += surface * GetShapeCoverRatio(cover, rect);
  }
  return total == 0 ? 0 : covered / total;
}
