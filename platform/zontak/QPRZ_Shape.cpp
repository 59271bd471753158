/*
 * Keeps a region as rows of disjoint rectangles, together with their bounding rectangle. Edits
 * other than Offset change m_rects loosely, so that pieces may overlap, invert or lose their
 * order, and then call Normalise, which cuts them into sorted rows again and recomputes m_bounds.
 * The methods that widen rows rely on that order.
 */
#include "zontak/QPRZ_Shape.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace {

bool HasArea(const tagRECT& rect) { return rect.left < rect.right && rect.top < rect.bottom; }

// What the rectangles cover between two heights that no rectangle starts or ends between.
std::vector<tagRECT> Row(const std::vector<tagRECT>& rectsFromLeft, int top, int bottom) {
  std::vector<tagRECT> row;
  for (const tagRECT& rect : rectsFromLeft) {
    if (rect.top > top || rect.bottom < bottom) continue;
    // Needs the order by left side. Touching is enough to merge: 0 to 10 and 10 to 20 become 0 to
    // 20.
    if (!row.empty() && rect.left <= row.back().right) {
      row.back().right = std::max(row.back().right, rect.right);
    } else {
      row.push_back({rect.left, top, rect.right, bottom});
    }
  }
  return row;
}

bool Continues(const tagRECT& upper, const tagRECT& lower) {
  return upper.bottom == lower.top && upper.left == lower.left && upper.right == lower.right;
}

tagRECT BoundsOf(const std::vector<tagRECT>& rects) {
  if (rects.empty()) return {};
  QPRZ_Rect bounds;
  for (const tagRECT& rect : rects) bounds.Add(rect);
  return bounds;
}

}  // namespace

void QPRZ_Rect::Add(const tagRECT& other) {
  if (QPRZ_Rect(other).IsEmpty()) return;
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

void QPRZ_Shape::SetShape(const tagRECT& rect) { SetShape(TRectBaseShape{rect, {}}); }

void QPRZ_Shape::SetShape(const TRectBaseShape& shape) {
  // The copy is complete before m_rects is replaced, so the view may point into this shape's own
  // rectangles.
  m_rects = shape.rects.empty() ? std::vector{shape.boundingRect} : std::vector(shape.rects.begin(), shape.rects.end());
  Normalise();
}

bool QPRZ_Shape::IsIntersect(const tagRECT& rect) const {
  return !QPRZ_Rect(rect).IsEmpty() && std::ranges::any_of(m_rects, [&](const tagRECT& own) {
    return own.left < rect.right && rect.left < own.right && own.top < rect.bottom && rect.top < own.bottom;
  });
}

void QPRZ_Shape::Insert(const tagRECT& rect) {
  m_rects.push_back(rect);
  Normalise();
}

void QPRZ_Shape::Union(const QPRZ_Shape& other) {
  if (&other == this) return;
  m_rects.insert(m_rects.end(), other.m_rects.begin(), other.m_rects.end());
  Normalise();
}

void QPRZ_Shape::Offset(int dx, int dy) {
  for (tagRECT& rect : m_rects) rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  m_bounds = BoundsOf(m_rects);
}

void QPRZ_Shape::RemoveAbove(int y) {
  // A rectangle wholly above the line turns inverted, such as top 10 with bottom 8 for y = 10, and
  // Normalise drops it.
  for (tagRECT& rect : m_rects) rect.top = std::max(rect.top, y);
  Normalise();
}

void QPRZ_Shape::RemoveBelow(int y) {
  for (tagRECT& rect : m_rects) rect.bottom = std::min(rect.bottom, y);
  Normalise();
}

void QPRZ_Shape::IncLeftSide(int amount) { MoveSide(&tagRECT::left, -amount); }

void QPRZ_Shape::IncTopSide(int amount) { MoveSide(&tagRECT::top, -amount); }

void QPRZ_Shape::IncRightSide(int amount) { MoveSide(&tagRECT::right, amount); }

void QPRZ_Shape::IncBottomSide(int amount) { MoveSide(&tagRECT::bottom, amount); }

void QPRZ_Shape::IncLeftSideTo(int x) {
  for (size_t i = 0; i < m_rects.size(); ++i) {
    // The rectangles of a row share their top, so a new top starts a row. Moving any but the first
    // would run over its neighbour.
    const bool startsRow = i == 0 || m_rects[i - 1].top != m_rects[i].top;
    if (startsRow) m_rects[i].left = std::min(m_rects[i].left, x);
  }
  Normalise();
}

void QPRZ_Shape::IncRightSideTo(int x) {
  for (size_t i = 0; i < m_rects.size(); ++i) {
    const bool endsRow = i + 1 == m_rects.size() || m_rects[i + 1].top != m_rects[i].top;
    if (endsRow) m_rects[i].right = std::max(m_rects[i].right, x);
  }
  Normalise();
}

// Moves the side in m_bounds, clips the rectangles to that, then stretches those at the outer
// edge. Moving the right side from 20 to 25 takes along a rectangle that ends at 20, but not one
// that ends at 10.
void QPRZ_Shape::MoveSide(Edge side, int distance) {
  if (IsShapeEmpty()) return;
  m_bounds.*side += distance;
  // A side that has passed its opposite waits for that one to follow.
  if (!HasArea(m_bounds)) return;

  for (tagRECT& rect : m_rects) {
    rect = {std::max(rect.left, m_bounds.left), std::max(rect.top, m_bounds.top), std::min(rect.right, m_bounds.right),
            std::min(rect.bottom, m_bounds.bottom)};
  }
  std::erase_if(m_rects, std::not_fn(HasArea));
  // The bounds can land beside all rectangles: 0 to 10, with left moved in by 12 and then right
  // out by 5, leaves 12 to 15.
  if (m_rects.empty()) m_rects = {m_bounds};
  const tagRECT reached = BoundsOf(m_rects);
  for (tagRECT& rect : m_rects) {
    for (const Edge edge : {&tagRECT::left, &tagRECT::top, &tagRECT::right, &tagRECT::bottom}) {
      if (rect.*edge == reached.*edge) rect.*edge = m_bounds.*edge;
    }
  }
  Normalise();
}

// Cuts the pieces at every height where one starts or ends. {0,0,10,10} with {5,5,15,15} gives
// three rows: 0 to 10, 0 to 15 and 5 to 15 across.
void QPRZ_Shape::Normalise() {
  std::vector<tagRECT> pieces = std::exchange(m_rects, {});
  std::erase_if(pieces, std::not_fn(HasArea));
  m_bounds = BoundsOf(pieces);
  std::ranges::stable_sort(pieces, {}, &tagRECT::left);
  std::set<int> heights;
  for (const tagRECT& piece : pieces) heights.insert({piece.top, piece.bottom});
  if (heights.empty()) return;

  size_t lastRowSize = 0;
  for (auto top = heights.begin(), bottom = std::next(top); bottom != heights.end(); ++top, ++bottom) {
    const std::vector<tagRECT> row = Row(pieces, *top, *bottom);
    const std::span<tagRECT> lastRow = std::span(m_rects).last(lastRowSize);
    // A strip with the same sides as the row above only lengthens it. An empty strip sets
    // lastRowSize to 0, which keeps rows apart across a gap.
    if (std::ranges::equal(lastRow, row, Continues)) {
      for (tagRECT& rect : lastRow) rect.bottom = *bottom;
    } else {
      m_rects.insert(m_rects.end(), row.begin(), row.end());
      lastRowSize = row.size();
    }
  }
}
