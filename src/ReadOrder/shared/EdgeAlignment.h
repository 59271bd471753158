// Whether two boxes line up: their edges differ by less than the limit.
#pragma once

#include <cstdlib>

#include "Nupa/geometry/Rect.h"

inline bool DiffersByLess(int64_t a, int64_t b, int32_t limit) { return std::abs(a - b) < limit; }

inline bool SidesLineUp(const tagRECT& a, const tagRECT& b, int32_t limit) {
  return DiffersByLess(a.left, b.left, limit) && DiffersByLess(a.right, b.right, limit);
}

inline bool TopAndBottomLineUp(const tagRECT& a, const tagRECT& b, int32_t limit) {
  return DiffersByLess(a.top, b.top, limit) && DiffersByLess(a.bottom, b.bottom, limit);
}
