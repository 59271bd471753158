// The shared measures of rectangles. Right and bottom are exclusive edges, so rectangles that share an edge touch but
// do not overlap.
//
//   +---+---+      +---+-+--+
//   | a | b |      | a | |b |
//   +---+---+      +---+-+--+
//    Touches    Touches, Overlaps
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

#include "dibrel/Geometry.h"

inline constexpr int32_t kMinCoordinate = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kMaxCoordinate = std::numeric_limits<int32_t>::max();

// The box of a shape that was never set.
inline constexpr tagRECT kUnsetRect{-1, -1, -1, -1};
// Where a union starts: the first rectangle on the page replaces it.
inline constexpr tagRECT kEmptyUnion{kMaxCoordinate, kMaxCoordinate, 0, 0};

// No width or no height.
constexpr bool IsEmptyRect(const tagRECT& rect) { return rect.left == rect.right || rect.top == rect.bottom; }
// No coordinate above 0, as in an unset or zeroed box.
constexpr bool IsVoidRect(const tagRECT& rect) {
  return rect.left < 1 && rect.top < 1 && rect.right < 1 && rect.bottom < 1;
}
constexpr bool HasSurface(const tagRECT& rect) { return rect.left < rect.right && rect.top < rect.bottom; }
// 0 unless both width and height are positive.
constexpr double RectSurface(const tagRECT& rect) {
  return HasSurface(rect) ? static_cast<double>(Width(rect)) * Height(rect) : 0.0;
}

constexpr int32_t CenterX(const tagRECT& rect) { return (rect.left + rect.right) / 2; }
constexpr int32_t CenterY(const tagRECT& rect) { return (rect.top + rect.bottom) / 2; }

// The length that the two share along one axis; minus the gap when they lie apart.
constexpr int32_t HorizontalOverlap(const tagRECT& a, const tagRECT& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left);
}
constexpr int32_t VerticalOverlap(const tagRECT& a, const tagRECT& b) {
  return std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
}

// Their x-ranges share a positive length: one may stand above the other.
constexpr bool OverlapsHorizontally(const tagRECT& a, const tagRECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right);
}
// Their y-ranges share a positive length: one may stand beside the other.
constexpr bool OverlapsVertically(const tagRECT& a, const tagRECT& b) {
  return std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
constexpr bool Overlaps(const tagRECT& a, const tagRECT& b) {
  return OverlapsHorizontally(a, b) && OverlapsVertically(a, b);
}

// Like the overlap tests, but a shared edge is enough.
constexpr bool TouchesHorizontally(const tagRECT& a, const tagRECT& b) {
  return a.left <= b.right && b.left <= a.right;
}
constexpr bool TouchesVertically(const tagRECT& a, const tagRECT& b) { return a.top <= b.bottom && b.top <= a.bottom; }
constexpr bool Touches(const tagRECT& a, const tagRECT& b) {
  return TouchesHorizontally(a, b) && TouchesVertically(a, b);
}

// Edges may coincide.
constexpr bool ContainsHorizontally(const tagRECT& outer, const tagRECT& inner) {
  return outer.left <= inner.left && inner.right <= outer.right;
}
constexpr bool ContainsVertically(const tagRECT& outer, const tagRECT& inner) {
  return outer.top <= inner.top && inner.bottom <= outer.bottom;
}
constexpr bool Contains(const tagRECT& outer, const tagRECT& inner) {
  return ContainsHorizontally(outer, inner) && ContainsVertically(outer, inner);
}
constexpr bool Contains(const tagRECT& outer, tagPOINT point) {
  return Contains(outer, tagRECT{point.x, point.y, point.x, point.y});
}

// The rectangle with the two points at opposite corners, as a line from one to the other spans it.
constexpr tagRECT SpannedRect(tagPOINT a, tagPOINT b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
constexpr tagRECT Union(const tagRECT& a, const tagRECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
// Turned inside out when the two lie apart.
constexpr tagRECT Intersection(const tagRECT& a, const tagRECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
constexpr tagRECT Inflated(const tagRECT& rect, int32_t dx, int32_t dy) {
  return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}
constexpr tagRECT Translated(const tagRECT& rect, int32_t dx, int32_t dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// By top, then bottom, left and right.
constexpr bool RectLess(const tagRECT& a, const tagRECT& b) {
  return std::tie(a.top, a.bottom, a.left, a.right) < std::tie(b.top, b.bottom, b.left, b.right);
}
