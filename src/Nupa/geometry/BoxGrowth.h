// The ways in which a container's box grows around its content. They differ in what counts as no box yet.
#pragma once

#include "Nupa/geometry/NupaShape.h"

// A running union that starts zeroed: the first box replaces it.
constexpr tagRECT UnionFromZero(const tagRECT& running, const tagRECT& box) {
  return running == tagRECT{} ? box : Union(running, box);
}

// Void boxes are left out; two of them give the unset box.
constexpr tagRECT UnionOfSetBoxes(const tagRECT& a, const tagRECT& b) {
  if (IsVoidRect(a)) return IsVoidRect(b) ? kUnsetRect : b;
  return IsVoidRect(b) ? a : Union(a, b);
}

// The shape becomes one rectangle around its own rectangles and the other's.
inline void GrowToOneRect(NupaShape& shape, const NupaShape& other) {
  if (!other.rects.empty()) shape.AppendRects(other);
  shape = NupaShape(shape.boundingRect);
}
