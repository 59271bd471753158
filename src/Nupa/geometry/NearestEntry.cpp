// The searches of the spatial list for the entry that lies nearest to a shape or to another entry.
#include <cmath>

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"

namespace {

using Nearest = NupaNodeShapeObject::Nearest;
using Position = NupaNodeShapeObject::Position;

// From one side of the box outwards to the other box; negative when that does not lie wholly beyond the side.
int32_t GapOnSide(const tagRECT& box, ShapeSides side, const tagRECT& other) {
  // Whatever is not Top, Bottom or Left is measured as Right.
  switch (side) {
    case ShapeSides::Top:
      return box.top - other.bottom;
    case ShapeSides::Bottom:
      return other.top - box.bottom;
    case ShapeSides::Left:
      return box.left - other.right;
    default:
      return other.left - box.right;
  }
}

// Meant for boxes that overlap on neither axis: then one gap on each axis is not negative, and
// that one is used. From {0, 0, 10, 10} to {13, 14, 20, 20} the gaps are 3 and 4, so the result is
// 5.
double DiagonalGap(const tagRECT& box, const tagRECT& other) {
  const int32_t below = GapOnSide(box, ShapeSides::Bottom, other);
  const int32_t left = GapOnSide(box, ShapeSides::Left, other);
  const double dy = below >= 0 ? below : GapOnSide(box, ShapeSides::Top, other);
  const double dx = left >= 0 ? left : GapOnSide(box, ShapeSides::Right, other);
  return std::sqrt(dx * dx + dy * dy);
}

void Offer(Nearest& best, Position entry, double gap) {
  // Negative gaps mean the wrong side and are dropped. The stored gap is truncated: after 5.8 is
  // kept as 5, a later 5.4 no longer wins. On a tie the earlier entry stays.
  if (gap >= 0 && gap < best.gap) best = {entry, static_cast<int32_t>(gap)};
}

// A tie goes to the preferred one, so the order of arguments in FindNearest ranks above before
// below, and both before left and right.
const Nearest& Nearer(const Nearest& preferred, const Nearest& other) {
  return other.gap < preferred.gap ? other : preferred;
}

const NupaNodeShapeObject::Positions& OnSide(const NupaNodeShapeObject::Neighbours& neighbours, ShapeSides side) {
  switch (side) {
    case ShapeSides::Top:
      return neighbours.upward;
    case ShapeSides::Bottom:
      return neighbours.downward;
    case ShapeSides::Left:
      return neighbours.leftward;
    default:
      return neighbours.rightward;
  }
}

}  // namespace

Position NupaNodeShapeObject::FindNearest(const NupaShape& shape, ShapeSides sides) {
  const tagRECT& box = shape.boundingRect;
  Nearest above{end()}, below{end()}, left{end()}, right{end()};
  for (Position entry = begin(); entry != end(); ++entry) {
    if (!entry->node) continue;
    const tagRECT& other = entry->node->Box();
    if (Overlaps(box, other) || Overlaps(shape, entry->node->m_shape)) continue;
    // Sharing some height means lying side by side. Both gaps are offered, and Offer discards the
    // negative one.
    if (OverlapsVertically(box, other)) {
      Offer(left, entry, GapOnSide(box, ShapeSides::Left, other));
      Offer(right, entry, GapOnSide(box, ShapeSides::Right, other));
    } else if (OverlapsHorizontally(box, other)) {
      Offer(above, entry, GapOnSide(box, ShapeSides::Top, other));
      Offer(below, entry, GapOnSide(box, ShapeSides::Bottom, other));
    } else if (sides == ShapeSides::All) {
      Offer(above, entry, DiagonalGap(box, other));  // wherever it lies, it competes with those above
    }
  }

  switch (sides) {
    case ShapeSides::Top:
      return above.entry;
    case ShapeSides::Bottom:
      return below.entry;
    case ShapeSides::TopAndBottom:
      return Nearer(above, below).entry;
    case ShapeSides::Left:
      return left.entry;
    case ShapeSides::Right:
      return right.entry;
    case ShapeSides::LeftAndRight:
      return Nearer(left, right).entry;
    case ShapeSides::All:
      return Nearer(Nearer(above, below), Nearer(left, right)).entry;
  }
  // Reached for a combination of sides that has no case above.
  return end();
}

Nearest NupaNodeShapeObject::FindNearestNeighbour(Position entry, Tag tag, ShapeSides side) {
  // The state is tested again after Build, so one call can go through both stages.
  if (m_built == Built::Nothing) Build();
  if (m_built == Built::Records) BuildNeighbourLists();

  Nearest best{end()};
  if (entry == end()) return best;
  // One node can stand in several entries, each with its own shape. The neighbours of all of them
  // compete, not just those of the entry passed in.
  for (const Entry& own : m_entries) {
    if (own.node != entry->node) continue;
    for (const Position& neighbour : OnSide(NeighboursOf(own), side)) {
      if (!neighbour->node || (tag != Tag::Any && neighbour->tag != tag)) continue;
      // Measured from this entry's own shape to the whole box of the neighbour's node, which is
      // not necessarily the shape of the neighbour's entry.
      const int32_t gap = GapOnSide(own.shape.boundingRect, side, neighbour->node->Box());
      // Only Bottom refuses negative gaps. On the other sides a neighbour that reaches past the
      // side gives a negative gap, and -3 beats 2, so callers can get a gap below zero.
      if (gap < best.gap && (gap >= 0 || side != ShapeSides::Bottom)) best = {neighbour, gap};
    }
  }
  return best;
}

// This and the three searches below use the prepared neighbour lists, whereas FindNearest scans
// all entries on each call. They return the gap with the entry, and end() when nothing fits.
Nearest NupaNodeShapeObject::FindNearestAbove(Position entry, Tag tag) {
  return FindNearestNeighbour(entry, tag, ShapeSides::Top);
}

Nearest NupaNodeShapeObject::FindNearestBelow(Position entry, Tag tag) {
  return FindNearestNeighbour(entry, tag, ShapeSides::Bottom);
}

Nearest NupaNodeShapeObject::FindNearestLeft(Position entry, Tag tag) {
  return FindNearestNeighbour(entry, tag, ShapeSides::Left);
}

Nearest NupaNodeShapeObject::FindNearestRight(Position entry, Tag tag) {
  return FindNearestNeighbour(entry, tag, ShapeSides::Right);
}
