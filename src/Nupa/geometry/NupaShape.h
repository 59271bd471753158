// The outline of an element: a list of rectangles, normally a chain from top to bottom, and the box around them.
#pragma once

#include <cstdio>
#include <list>
#include <span>
#include <vector>

#include "Nupa/geometry/Rect.h"
#include "dorvu/Types.h"

class IObjDump;

// Whatever can draw a rectangle.
class IRectCanvas {
 public:
  virtual ~IRectCanvas() = default;
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};

// A strict subtraction refuses, and changes nothing, when what remains would not be a chain.
enum class Subtraction { Free, Strict };

class NupaShape {
 public:
  NupaShape() = default;
  // One rectangle.
  explicit NupaShape(const tagRECT& rect) : boundingRect(rect), rects{rect} {}
  explicit NupaShape(const _LS_SHAPE& fromStore);
  // Points into this shape: for handing it to the store.
  _LS_SHAPE ToStore() const;

  // It has a rectangle and its box is not void.
  bool IsSet() const { return !rects.empty() && !IsVoidRect(boundingRect); }
  // It is set and a single rectangle.
  bool IsRegular() const { return rects.size() == 1 && !IsVoidRect(boundingRect); }

  // A void rectangle is not added.
  void AddRect(const tagRECT& rect);
  void AddRect(int32_t x, int32_t y, int32_t width, int32_t height) { AddRect({x, y, x + width, y + height}); }
  void AppendRects(const NupaShape& other);
  // The box follows the rectangles; a shape that has only a box gets it as its rectangle.
  void UpdateBoundingRect();
  // Makes the rectangles a chain. The bands that bridge gaps keep within [low, high] where they can.
  void NormalizeRects(int32_t low = kMinCoordinate, int32_t high = kMaxCoordinate);
  void RotateForTextDirection(_LE_ROTATION turn, _LS_SIZE pageSize, bool normalize = true);

  // Move one edge of the box outwards, or inwards for a negative delta, with the rectangles on it.
  void ExtendLeft(int32_t delta);
  void ExtendRight(int32_t delta);
  void ExtendTop(int32_t delta);
  void ExtendBottom(int32_t delta);

  // Becomes the overlap, as a chain. Without overlap nothing changes and the result is false. To only ask, use
  // `Overlaps`.
  bool IntersectWith(const NupaShape& other);
  // Keeps exactly the part that the other shape covers.
  void ClipTo(const NupaShape& other);
  // Keeps the part within the rectangle. When there is none, nothing changes and the result is false.
  bool ClipToRect(const tagRECT& clip);
  // True when every subtraction left a chain. A strict one is all or nothing.
  bool SubtractAllRects(const NupaShape& other, Subtraction mode = Subtraction::Strict);
  // One shape for each vertical chain. `rebuild` first merges the rectangles that meet sideways.
  std::list<NupaShape> SplitIntoConnectedShapes(bool rebuild) const;
  // Moves edges that lie within the tolerance outwards onto one line; the limits, if given, bound each rectangle's
  // move.
  void AlignRectEdges(int32_t leftTolerance, int32_t rightTolerance, std::span<const int32_t> leftLimits = {},
                      std::span<const int32_t> rightLimits = {});
  // Cuts back the steps that stick out by less than `maxShift`, and those no higher than `maxHeight` by any amount.
  void TrimSteps(int32_t maxShift, int32_t maxHeight);

  void Dump(std::FILE* file) const;
  void DumpObj(IObjDump* dump) const;
  void Draw(IRectCanvas* canvas) const;

  bool operator==(const NupaShape&) const = default;

  tagRECT boundingRect = kUnsetRect;
  std::vector<tagRECT> rects;
};

// Orders the rectangles and joins those that line up.
void OptimizeShape(NupaShape& shape);
// True when what remains is a chain.
bool SubtractRectFromShape(NupaShape& shape, const tagRECT& cut, Subtraction mode = Subtraction::Free);

// The surface of the rectangles; of the box when there are none.
double ShapeSurface(const NupaShape& shape);
// Looks at the rectangles only.
bool AnyRectsOverlap(const NupaShape& a, const NupaShape& b);
// The boxes at least touch and two rectangles overlap.
bool Overlaps(const NupaShape& a, const NupaShape& b);

// The share of a rectangle, a line or a point that the shape covers. Overlapping rectangles count twice.
float GetShapeCoverRatio(const NupaShape& shape, const tagRECT& rect);
// That share is 1.
bool Covers(const NupaShape& shape, const tagRECT& rect);
