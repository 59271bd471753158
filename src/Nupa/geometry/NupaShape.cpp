/*
 * Edits an outline made of rectangles while keeping its box in step with them. Simple moves work
 * directly on `rects`, whereas joining, clipping, cutting and splitting collect pieces in a
 * `CRectSet` and turn it back into a shape. Operations that can fail build their result aside and
 * assign it last, so a refusal leaves the shape as it was. Several methods count on the rectangles
 * running from top to bottom, which `NormalizeRects` restores after a change such as a turn. The
 * cover functions at the end only read.
 */
#include "Nupa/geometry/NupaShape.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Nupa/geometry/CRectSet.h"
#include "Nupa/geometry/Orientation.h"

namespace {

constexpr double kCoverTolerance = 1e-6;

// Besides being a chain, each rectangle must have a positive width.
bool IsNormalized(std::span<const tagRECT> rects) {
  return IsChain(rects) && std::ranges::all_of(rects, [](const tagRECT& rect) { return rect.left < rect.right; });
}

// `outwards` is -1 for the left edges and 1 for the right ones.
void AlignEdges(std::vector<tagRECT>& rects, int32_t tagRECT::*edge, int32_t outwards, int32_t tolerance,
                std::span<const int32_t> limits) {
  // The code below reads the first rectangle, so the list must not be empty; `AlignRectEdges` sees
  // to that.
  if (tolerance <= 0) return;
  std::vector<size_t> outermostFirst(rects.size());
  std::iota(outermostFirst.begin(), outermostFirst.end(), size_t{0});
  // Sorts indexes rather than rectangles, as the order of the chain and the match with `limits`
  // must stay. The 64-bit value keeps the negation of the lowest coordinate from overflowing.
  std::ranges::stable_sort(outermostFirst, {}, [&](size_t index) { return -outwards * int64_t{rects[index].*edge}; });

  int32_t line = rects[outermostFirst.front()].*edge;
  if (outwards > 0) line = std::max(line, 0);
  for (size_t index : outermostFirst) {
    const int32_t move = outwards * (line - rects[index].*edge);
    // The distance is taken from the line, not from the previous edge, so small steps cannot add
    // up. With right edges 100, 97 and 94 and a tolerance of 5, 97 moves to 100, but 94 is 6 away
    // and starts a line of its own. An edge held back by its limit stays put and leaves the line
    // unchanged.
    if (move > tolerance) {
      line = rects[index].*edge;
    } else if (index >= limits.size() || move <= limits[index]) {
      rects[index].*edge = line;
    }
  }
}

tagRECT Transposed(const tagRECT& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

// How much of a vertical line the rectangles cover; with `transpose`, x and y of the rectangles change roles.
int64_t CoveredLength(const NupaShape& shape, int32_t x, int32_t top, int32_t bottom, bool transpose) {
  const tagRECT line{x, top, x, bottom};
  if (top >= bottom) return 0;
  for (const tagRECT& fromStore : shape.rects) {
    const tagRECT rect = transpose ? Transposed(fromStore) : fromStore;
    if (!TouchesHorizontally(rect, line) || !OverlapsVertically(rect, line)) continue;
    return VerticalOverlap(rect, line) + CoveredLength(shape, x, rect.bottom, bottom, transpose) +
           CoveredLength(shape, x, top, rect.top, transpose);
  }
  return 0;
}

// The line must have a length, as it is the divisor. With `transpose` the line is expected to be
// transposed already.
float LineCoverRatio(const NupaShape& shape, const tagRECT& line, bool transpose) {
  return static_cast<float>(CoveredLength(shape, line.left, line.top, line.bottom, transpose)) /
         static_cast<float>(Height(line));
}

}  // namespace

NupaShape::NupaShape(const _LS_SHAPE& fromStore) : boundingRect(fromStore.boundingRect) {
  // A null pointer or a count of 0 leaves a shape that has only its box.
  if (fromStore.rects && fromStore.numberOfRects > 0)
    rects.assign(fromStore.rects, fromStore.rects + fromStore.numberOfRects);
}

// The pointer holds only as long as `rects` is neither changed nor destroyed.
_LS_SHAPE NupaShape::ToStore() const { return {boundingRect, static_cast<int32_t>(rects.size()), rects.data()}; }

void NupaShape::AddRect(const tagRECT& rect) {
  if (IsVoidRect(rect)) return;
  // The first rectangle replaces the box, so an unset or earlier box does not leak into the union.
  boundingRect = rects.empty() ? rect : Union(boundingRect, rect);
  rects.push_back(rect);
}

void NupaShape::AppendRects(const NupaShape& other) {
  // Takes over the whole other shape, even one that has only a box.
  if (rects.empty()) {
    *this = other;
    return;
  }
  // By index: the other shape may be this one.
  for (size_t index = 0, count = other.rects.size(); index < count; ++index) {
    boundingRect = Union(boundingRect, other.rects[index]);
    rects.push_back(other.rects[index]);
  }
}

void NupaShape::UpdateBoundingRect() {
  if (rects.empty() && !IsVoidRect(boundingRect)) {
    rects = {boundingRect};
  } else {
    // With no rectangles and a void box, the box becomes `kEmptyUnion`.
    boundingRect = std::accumulate(rects.begin(), rects.end(), kEmptyUnion, Union);
  }
}

void NupaShape::NormalizeRects(int32_t low, int32_t high) {
  // A shape that is in order already is left untouched, whatever the limits are.
  if (rects.empty() ? IsVoidRect(boundingRect) : IsNormalized(rects)) return;
  CRectSet set(*this);
  set.Merge(low, high);
  *this = set.ToShape();
}

void NupaShape::RotateForTextDirection(_LE_ROTATION turn, _LS_SIZE pageSize, bool normalize) {
  if (!IsSet()) return;
  RotateRect(boundingRect, turn, pageSize);
  for (tagRECT& rect : rects) RotateRect(rect, turn, pageSize);
  // After a quarter turn, rectangles that were stacked stand side by side, and after a half turn
  // they run from bottom to top, so the chain has to be made anew.
  if (normalize) NormalizeRects();
}

// Growing moves only the rectangles on the box's edge, while shrinking cuts back every one that
// reaches past the new edge but leaves it a width of at least 1. For a box starting at 10 and a
// delta of -5, the new edge is 15, and a rectangle from 10 to 12 becomes 11 to 12.
void NupaShape::ExtendLeft(int32_t delta) {
  const int32_t edge = boundingRect.left - delta;
  for (tagRECT& rect : rects) {
    if (rect.top == boundingRect.bottom) continue;
    if (delta > 0 && rect.left == boundingRect.left) rect.left = edge;
    if (delta < 0 && rect.left < edge) rect.left = std::min(edge, rect.right - 1);
  }
  // Set after the loop, which compares with the old edge.
  boundingRect.left = edge;
}

void NupaShape::ExtendRight(int32_t delta) {
  const int32_t edge = boundingRect.right + delta;
  for (tagRECT& rect : rects) {
    if (rect.top == boundingRect.bottom) continue;
    if (delta > 0 && rect.right == boundingRect.right) rect.right = edge;
    if (delta < 0 && rect.right > edge) rect.right = std::max(edge, rect.left + 1);
  }
  boundingRect.right = edge;
}

// Moves only the first rectangle, which is the topmost one as long as the rectangles form a chain.
// `ExtendBottom` relies on the last one likewise.
void NupaShape::ExtendTop(int32_t delta) {
  boundingRect.top -= delta;
  if (!rects.empty()) rects.front().top -= delta;
}

void NupaShape::ExtendBottom(int32_t delta) {
  boundingRect.bottom += delta;
  if (!rects.empty()) rects.back().bottom += delta;
}

bool NupaShape::IntersectWith(const NupaShape& other) {
  CRectSet overlap;
  for (const tagRECT& theirs : other.rects) {
    for (const tagRECT& ours : rects) {
      if (Overlaps(ours, theirs)) overlap.AddRect(Intersection(ours, theirs), RectInsertion::Chain);
    }
  }
  if (overlap.Rects().empty()) return false;
  *this = overlap.ToShape();
  return true;
}

bool NupaShape::ClipToRect(const tagRECT& clip) {
  CRectSet inside;
  for (const tagRECT& rect : rects) {
    if (Overlaps(rect, clip)) inside.AddRect(Intersection(rect, clip), RectInsertion::Plain);
  }
  if (inside.Rects().empty()) return false;
  *this = inside.ToShape();
  return true;
}

// Removes from the shape all that lies outside the other: 0 to 10 clipped to 4 to 20 first gives 0
// to 4 as the outside, and taking that away leaves 4 to 10. Unlike `IntersectWith`, it empties the
// shape when there is no overlap.
void NupaShape::ClipTo(const NupaShape& other) {
  NupaShape outside = *this;
  // A free subtraction is needed because what lies outside is often no chain.
  outside.SubtractAllRects(other, Subtraction::Free);
  SubtractAllRects(outside, Subtraction::Free);
}

bool NupaShape::SubtractAllRects(const NupaShape& other, Subtraction mode) {
  NupaShape rest = *this;
  bool alwaysChain = true;
  for (const tagRECT& cut : other.rects) {
    // Once false it stays false, even if a later cut happens to leave a chain again.
    alwaysChain &= SubtractRectFromShape(rest, cut, mode);
    if (!alwaysChain && mode == Subtraction::Strict) return false;
  }
  *this = std::move(rest);
  return alwaysChain;
}

std::list<NupaShape> NupaShape::SplitIntoConnectedShapes(bool rebuild) const {
  std::list<NupaShape> parts;
  if (!rebuild) {
    CRectSet(*this).SplitIntoConnectedShapes(parts);
    return parts;
  }
  CRectSet slabs;
  for (const tagRECT& rect : rects) slabs.AddRect(rect, RectInsertion::Slab);
  slabs.SplitIntoConnectedShapes(parts);
  for (NupaShape& part : parts) OptimizeShape(part);
  return parts;
}

void NupaShape::AlignRectEdges(int32_t leftTolerance, int32_t rightTolerance, std::span<const int32_t> leftLimits,
                               std::span<const int32_t> rightLimits) {
  // A single rectangle has nothing to align with.
  if (rects.size() < 2) return;
  AlignEdges(rects, &tagRECT::left, -1, leftTolerance, leftLimits);
  AlignEdges(rects, &tagRECT::right, 1, rightTolerance, rightLimits);
  UpdateBoundingRect();
}

void OptimizeShape(NupaShape& shape) {
  if (shape.rects.size() < 2) return;
  CRectSet set(shape);
  set.JoinNeighbours();
  // When nothing was joined, the shape keeps its rectangles, their order and its box.
  if (set.Rects().size() != shape.rects.size()) shape = set.ToShape();
}

// Replaces each rectangle that the cut meets by the pieces above, left, right and below the hole.
// Cutting {40, 40, 60, 60} from {0, 0, 100, 100} leaves {0, 0, 100, 40}, {0, 40, 40, 60}, {60, 40,
// 100, 60} and {0, 60, 100, 100}.
bool SubtractRectFromShape(NupaShape& shape, const tagRECT& cut, Subtraction mode) {
  CRectSet rest;
  const auto keep = [&rest](const tagRECT& piece) { rest.AddRect(piece, RectInsertion::Plain); };
  bool changed = false;
  for (const tagRECT& rect : shape.rects) {
    // Unlike `Overlaps`, this lets a cut without width or height split the rectangle.
    if (rect.right <= cut.left || cut.right <= rect.left || rect.bottom <= cut.top || cut.bottom <= rect.top) {
      keep(rect);
      continue;
    }
    // Such a cut would leave pieces on both sides in the same rows, which can never be a chain.
    if (mode == Subtraction::Strict && rect.left < cut.left && cut.right < rect.right) return false;
    changed = true;
    const tagRECT hole = Intersection(rect, cut);
    keep({rect.left, rect.top, rect.right, hole.top});
    keep({rect.left, hole.top, hole.left, hole.bottom});
    keep({hole.right, hole.top, rect.right, hole.bottom});
    keep({rect.left, hole.bottom, rect.right, rect.bottom});
  }
  const bool isChain = rest.Rects().size() < 2 || IsChain(rest.Rects());
  if (changed && (isChain || mode == Subtraction::Free)) shape = rest.ToShape();
  return isChain;
}

double ShapeSurface(const NupaShape& shape) {
  const tagRECT& box = shape.boundingRect;
  // Widened before multiplying, as the product may not fit in 32 bits.
  if (shape.rects.empty()) return IsVoidRect(box) ? 0.0 : static_cast<double>(Width(box)) * Height(box);
  double surface = 0.0;
  for (const tagRECT& rect : shape.rects) surface += RectSurface(rect);
  return surface;
}

bool AnyRectsOverlap(const NupaShape& a, const NupaShape& b) {
  for (const tagRECT& first : a.rects) {
    for (const tagRECT& second : b.rects) {
      if (Overlaps(first, second)) return true;
    }
  }
  return false;
}

bool Overlaps(const NupaShape& a, const NupaShape& b) {
  // The quick test on the boxes comes first, so a box that does not enclose its rectangles can
  // hide an overlap.
  return Touches(a.boundingRect, b.boundingRect) && AnyRectsOverlap(a, b);
}

float GetShapeCoverRatio(const NupaShape& shape, const tagRECT& rect) {
  // Points are settled first, since the branches below divide by a length or a surface.
  if (Width(rect) == 0 && Height(rect) == 0) {
    return std::ranges::any_of(shape.rects, [&](const tagRECT& own) { return Contains(own, rect); }) ? 1.0f : 0.0f;
  }
  if (Width(rect) == 0) return LineCoverRatio(shape, rect, false);
  if (Height(rect) == 0) return LineCoverRatio(shape, Transposed(rect), true);
  // Summed in double: in a float the surfaces of a page's cells lose their last units, and a shape that tiles the
  // rectangle exactly would no longer cover it.
  double covered = 0.0;
  for (const tagRECT& own : shape.rects) covered += RectSurface(Intersection(own, rect));
  return static_cast<float>(covered / (static_cast<double>(Width(rect)) * Height(rect)));
}

bool Covers(const NupaShape& shape, const tagRECT& rect) {
  // The tolerance spans several of a float's steps near 1, each about 1.2e-7 or less. A share
  // above 1 fails as well: two copies of the same rectangle give 2.
  return std::abs(GetShapeCoverRatio(shape, rect) - 1.0) < kCoverTolerance;
}
