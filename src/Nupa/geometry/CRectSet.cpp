#include "Nupa/geometry/CRectSet.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Nupa/geometry/NupaShape.h"

namespace {

tagRECT Band(const tagRECT& sides, int32_t top, int32_t bottom) { return {sides.left, top, sides.right, bottom}; }

bool SameSides(const tagRECT& a, const tagRECT& b) { return a.left == b.left && a.right == b.right; }

// Flush on the left is enough, on the right it is not.
bool IsWiderThanBand(const tagRECT& rect, const tagRECT& band) {
  return band.left >= rect.left && band.right < rect.right;
}

bool IsNarrowerThanBand(const tagRECT& rect, const tagRECT& band) {
  return band.left < rect.left && band.right > rect.right;
}

bool Continues(const tagRECT& upper, const tagRECT& lower) {
  return lower.top == upper.bottom && lower.right > upper.left && lower.left < upper.right;
}

}  // namespace

bool IsChain(std::span<const tagRECT> rects) {
  if (rects.empty()) return true;
  return rects.front().left < rects.front().right &&
         std::adjacent_find(rects.begin(), rects.end(), std::not_fn(Continues)) == rects.end();
}

CRectSet::CRectSet(const NupaShape& shape) {
  if (shape.rects.empty()) AddRect(shape.boundingRect, RectInsertion::Plain);
  for (const tagRECT& rect : shape.rects) AddRect(rect, RectInsertion::Plain);
}

NupaShape CRectSet::ToShape() const {
  NupaShape shape;
  shape.boundingRect = m_rects.empty() ? tagRECT{} : m_unionBox;
  shape.rects = m_rects;
  return shape;
}

void CRectSet::AddRect(const tagRECT& rect, RectInsertion mode, int32_t low, int32_t high) {
  if (IsEmptyRect(rect)) return;
  if (m_rects.empty()) {
    m_rects = {rect};
    m_unionBox = rect;
    m_knownChain = true;
    return;
  }
  switch (mode) {
    case RectInsertion::Plain:
      Insert(rect);
      break;
    case RectInsertion::Chain:
      AddToChain(rect, {low, high});
      break;
    case RectInsertion::Slab:
      AddSlab(rect);
      break;
  }
  m_knownChain = mode == RectInsertion::Chain;
  m_unionBox = Union(m_unionBox, rect);
}

void CRectSet::Merge(int32_t low, int32_t high) {
  if (!m_knownChain && !IsChain(m_rects)) {
    CRectSet chain;
    for (const tagRECT& rect : m_rects) chain.AddRect(rect, RectInsertion::Chain, low, high);
    *this = std::move(chain);
  }
  m_knownChain = true;
}

void CRectSet::JoinNeighbours() {
  std::vector<tagRECT> joined;
  for (const tagRECT& rect : m_rects) {
    tagRECT* previous = joined.empty() ? nullptr : &joined.back();
    if (previous && SameSides(*previous, rect) && previous->bottom == rect.top) {
      previous->bottom = rect.bottom;
    } else if (previous && previous->top == rect.top && previous->bottom == rect.bottom &&
               previous->right == rect.left) {
      previous->right = rect.right;
    } else {
      joined.push_back(rect);
    }
  }
  m_rects = std::move(joined);
}

int CRectSet::SplitIntoConnectedShapes(std::list<NupaShape>& parts) const {
  std::list<NupaShape> chains;
  std::vector<NupaShape*> latestFirst;
  for (const tagRECT& rect : m_rects) {
    // Of the chains that the rectangle continues, the leftmost takes it.
    NupaShape* chain = nullptr;
    for (NupaShape* candidate : latestFirst) {
      const tagRECT& end = candidate->rects.back();
      if (Continues(end, rect) && (!chain || end.left < chain->rects.back().left)) chain = candidate;
    }
    if (chain) {
      chain->rects.push_back(rect);
      chain->boundingRect = Union(chain->boundingRect, rect);
      std::erase(latestFirst, chain);
    } else {
      chain = &chains.emplace_back(rect);
    }
    latestFirst.insert(latestFirst.begin(), chain);
  }
  const int count = static_cast<int>(chains.size());
  parts.splice(parts.end(), chains);
  return count;
}

void CRectSet::Insert(const tagRECT& rect) {
  if (IsEmptyRect(rect)) return;
  const auto place = std::lower_bound(m_rects.begin(), m_rects.end(), rect, RectLess);
  if (place == m_rects.end() || *place != rect) m_rects.insert(place, rect);
}

// Bridges the gap between two rectangles with what they share sideways, or with their hull when they share nothing.
void CRectSet::InsertFiller(const tagRECT& a, const tagRECT& b, int32_t top, int32_t bottom, FillerBounds bounds) {
  const tagRECT sides = a.left < b.right ? tagRECT{a.left, 0, b.right, 0} : tagRECT{b.left, 0, a.right, 0};
  const tagRECT clamped{std::max(sides.left, bounds.low), 0, std::min(sides.right, bounds.high), 0};
  Insert(Band(clamped.left < clamped.right ? clamped : sides, top, bottom));
}

void CRectSet::AddToChain(const tagRECT& rect, FillerBounds bounds) {
  Merge();
  if (rect.top >= m_rects.back().bottom) {
    AddBelowChain(rect, bounds);
  } else if (rect.bottom <= m_rects.front().top) {
    AddAboveChain(rect, bounds);
  } else {
    AddWithinChain(rect);
  }
}

// The narrower of the two grows across the gap.
void CRectSet::AddBelowChain(tagRECT rect, FillerBounds bounds) {
  const tagRECT last = m_rects.back();
  if (SameSides(last, rect)) {
    m_rects.back().bottom = rect.bottom;
    return;
  }
  if (IsWiderThanBand(rect, last)) {
    m_rects.back().bottom = rect.top;
  } else if (IsNarrowerThanBand(rect, last)) {
    rect.top = last.bottom;
  } else if (last.left >= rect.left) {
    InsertFiller(last, rect, last.bottom, rect.top, bounds);
  } else if (last.bottom < rect.top) {
    InsertFiller(rect, last, last.bottom, rect.top, bounds);
  } else if (last.right <= rect.left) {
    // Corner to corner: a band one unit high connects them.
    Insert({last.left, rect.top, rect.right, rect.top + 1});
    ++rect.top;
  }
  Insert(rect);
}

void CRectSet::AddAboveChain(tagRECT rect, FillerBounds bounds) {
  const tagRECT first = m_rects.front();
  if (SameSides(first, rect)) {
    m_rects.front().top = rect.top;
    return;
  }
  if (IsWiderThanBand(rect, first)) {
    m_rects.front().top = rect.bottom;
  } else if (IsNarrowerThanBand(rect, first)) {
    rect.bottom = first.top;
  } else {
    InsertFiller(first, rect, rect.bottom, first.top, bounds);
  }
  Insert(rect);
}

// Every band widens over the height that it shares with the rectangle.
void CRectSet::AddWithinChain(const tagRECT& rect) {
  const std::vector<tagRECT> bands = std::exchange(m_rects, {});
  if (rect.top < bands.front().top) Insert(Band(rect, rect.top, bands.front().top));
  for (const tagRECT& band : bands) {
    if (!OverlapsVertically(band, rect)) {
      Insert(band);
      continue;
    }
    const tagRECT shared = Intersection(band, rect);
    Insert(Band(band, band.top, shared.top));
    Insert(Band(Union(band, rect), shared.top, shared.bottom));
    Insert(Band(band, shared.bottom, band.bottom));
  }
  if (rect.bottom > bands.back().bottom) Insert(Band(rect, bands.back().bottom, rect.bottom));
}

// Deals with the first rectangle in the way, then with the rest while that one is out of the set.
void CRectSet::AddSlab(const tagRECT& rect) {
  if (IsEmptyRect(rect)) return;
  if (m_rects.empty() || rect.top >= m_rects.back().bottom || rect.bottom <= m_rects.front().top) return Insert(rect);

  for (tagRECT rest = rect; !IsEmptyRect(rest);) {
    const auto place = std::ranges::find_if(m_rects, [&](const tagRECT& other) { return other.bottom > rest.top; });
    // A piece that lies in a gap, or right above the rectangle it meets, goes in as it is: passing it on to that
    // rectangle again would cut nothing and never end.
    if (place == m_rects.end() || place->top >= rest.bottom) return Insert(rest);
    const tagRECT other = *place;
    m_rects.erase(place);

    const bool startsAbove = other.top < rest.top;
    const tagRECT shared = Intersection(other, rest);
    // The part of `other` above the new rectangle stays in the set meanwhile.
    const tagRECT head = Band(other, other.top, shared.top);
    Insert(head);
    if (TouchesHorizontally(other, rest)) {
      // The part above goes first, while nothing of `other` lies right below it.
      AddSlab(Band(rest, rest.top, shared.top));
      AddSlab(Band(Union(other, rest), shared.top, shared.bottom));
      Insert(Band(other, shared.bottom, other.bottom));
      if (!startsAbove) return AddSlab(Band(rest, shared.bottom, rest.bottom));
    } else {
      AddSlab(startsAbove ? Band(rest, rest.top, shared.bottom) : rest);
      std::erase(m_rects, head);
      Insert(other);
      if (!startsAbove) return;
    }
    rest.top = shared.bottom;
  }
}
