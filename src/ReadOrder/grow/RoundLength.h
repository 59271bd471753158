// Column widths and gaps as a person would have set them: in inches, quarter inches or points.
#pragma once

#include <cstdint>

#include "DFormat/geometry/UnitGrid.h"

inline int32_t RoundLength(int32_t twips, SnapPrecision precision = SnapPrecision::Nearest) {
  double length = twips;
  SnapToUnitGrid(length, kInchGrid, precision);
  return static_cast<int32_t>(length);
}
