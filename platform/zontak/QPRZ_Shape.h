// A rectangle that can grow, and a shape made of rectangles.
#pragma once

#include <climits>
#include <span>
#include <vector>

#include "dibrel/Api.h"
#include "dibrel/Geometry.h"

struct ZONTAK_API QPRZ_Rect : tagRECT {
  // Empty: turned inside out as far as it goes, so that adding a rectangle gives that rectangle.
  QPRZ_Rect() : tagRECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN} {}
  explicit QPRZ_Rect(const tagRECT& rect) : tagRECT(rect) {}

  bool IsEmpty() const { return left > right || top > bottom; }
  void Add(const tagRECT& other);
};

// A view of a shape that is kept elsewhere. Without rectangles, the bounding rectangle is the shape.
struct TRectBaseShape {
  tagRECT boundingRect;
  std::span<const tagRECT> rects;
};

// Its rectangles all have an area, never overlap, and are ordered from top to bottom, then from left to right.
class ZONTAK_API QPRZ_Shape {
 public:
  QPRZ_Shape() = default;
  explicit QPRZ_Shape(const tagRECT& rect) { SetShape(rect); }

  void SetShape(const tagRECT& rect);
  void SetShape(const TRectBaseShape& shape);
  void SetShape(const QPRZ_Shape& shape) { *this = shape; }

  bool IsShapeEmpty() const { return m_rects.empty(); }
  tagRECT GetBoundRectangle() const { return m_bounds; }  // all zero for an empty shape
  int Height() const { return ::Height(GetBoundRectangle()); }
  int GetRectCount() const { return static_cast<int>(m_rects.size()); }
  const std::vector<tagRECT>& GetRectArray() const { return m_rects; }

  // Touching is not intersecting, and an inverted rectangle intersects nothing.
  bool IsIntersect(const tagRECT& rect) const;

  void Insert(const tagRECT& rect);
  void Union(const QPRZ_Shape& other);
  void Offset(int dx, int dy);

  // Cut off what lies beyond the line.
  void RemoveAbove(int y);
  void RemoveBelow(int y);

  // Move one side outwards, taking along the rectangles that touch it; a negative amount cuts the shape back. The other
  // sides of the bounding rectangle stay where they are.
  void IncLeftSide(int amount);
  void IncTopSide(int amount);
  void IncRightSide(int amount);
  void IncBottomSide(int amount);

  // Widen every row of the shape that does not reach `x`.
  void IncLeftSideTo(int x);
  void IncRightSideTo(int x);

 private:
  using Edge = int32_t tagRECT::*;

  void MoveSide(Edge side, int distance);
  void Normalise();

  std::vector<tagRECT> m_rects;
  tagRECT m_bounds;
};
