// Rectangle arithmetic on an ordered set of rectangles. Its central form is the chain, the outline of a block of text:
// a stack of bands, each starting where the one above ends and overlapping it horizontally.
//
//     +-------+
//     +-+-----+--+
//       |        |
//   +---+----+---+
//   +--------+
#pragma once

#include <list>
#include <span>
#include <vector>

#include "Nupa/geometry/Rect.h"

class NupaShape;

enum class RectInsertion {
  Plain,  // as it is
  Chain,  // the set stays a chain: bands widen and gaps are bridged
  Slab,   // merged with the rectangles that it meets sideways; the others stay apart
};

bool IsChain(std::span<const tagRECT> rects);

class CRectSet {
 public:
  CRectSet() = default;
  // The shape's rectangles, or its box when it has none.
  explicit CRectSet(const NupaShape& shape);

  // Empty rectangles are ignored. The bands that bridge a gap in a chain keep within [low, high] where they can.
  void AddRect(const tagRECT& rect, RectInsertion mode, int32_t low = kMinCoordinate, int32_t high = kMaxCoordinate);
  // Makes the set a chain.
  void Merge(int32_t low = kMinCoordinate, int32_t high = kMaxCoordinate);
  void JoinNeighbours();
  // Appends one shape for each vertical chain and returns their number.
  int SplitIntoConnectedShapes(std::list<NupaShape>& parts) const;

  // In `RectLess` order, without duplicates.
  const std::vector<tagRECT>& Rects() const { return m_rects; }
  const tagRECT& UnionBox() const { return m_unionBox; }
  // An empty set gives a shape with a zero box.
  NupaShape ToShape() const;

 private:
  struct FillerBounds {
    int32_t low;
    int32_t high;
  };

  void Insert(const tagRECT& rect);
  void InsertFiller(const tagRECT& a, const tagRECT& b, int32_t top, int32_t bottom, FillerBounds bounds);
  void AddToChain(const tagRECT& rect, FillerBounds bounds);
  void AddBelowChain(tagRECT rect, FillerBounds bounds);
  void AddAboveChain(tagRECT rect, FillerBounds bounds);
  void AddWithinChain(const tagRECT& rect);
  void AddSlab(const tagRECT& rect);

  std::vector<tagRECT> m_rects;
  tagRECT m_unionBox = kEmptyUnion;
  bool m_knownChain = true;
};
