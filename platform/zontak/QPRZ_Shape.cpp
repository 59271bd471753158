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
  m_rects = shape.rects.empty() ? std::vector{shape.boundingRect} : std::vector(shape.rects.begin(), shape.rects.end());
  Normalise();
}

tagRECT QPRZ_Shape::GetBoundRectangle() const {
  if (IsShapeEmpty()) return {};
  QPRZ_Rect bounds;
  for (const tagRECT& rect : m_rects) bounds.Add(rect);
  return bounds;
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
}

void QPRZ_Shape::RemoveAbove(int y) {
  for (tagRECT& rect : m_rects) rect.top = std::max(rect.top, y);
  Normalise();
}

void QPRZ_Shape::RemoveBelow(int y) {
  for (tagRECT& rect : m_rects) rect.bottom = std::min(rect.bottom, y);
  Normalise();
}

void QPRZ_Shape::IncLeftSide(int amount) { MoveSide(&tagRECT::left, &tagRECT::right, -1, amount); }

void QPRZ_Shape::IncTopSide(int amount) { MoveSide(&tagRECT::top, &tagRECT::bottom, -1, amount); }

void QPRZ_Shape::IncRightSide(int amount) { MoveSide(&tagRECT::right, &tagRECT::left, 1, amount); }

void QPRZ_Shape::IncBottomSide(int amount) { MoveSide(&tagRECT::bottom, &tagRECT::top, 1, amount); }

void QPRZ_Shape::IncLeftSideTo(int x) {
  for (size_t i = 0; i < m_rects.size(); ++i) {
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

// `outwards` is the sign of the direction in which the side faces.
void QPRZ_Shape::MoveSide(Edge side, Edge opposite, int outwards, int amount) {
  const tagRECT bounds = GetBoundRectangle();
  const int target = bounds.*side + outwards * amount;
  const auto isAtOrBeyondTarget = [&](int position) { return (position - target) * outwards >= 0; };
  const bool reachesTarget = std::ranges::any_of(m_rects, [&](const tagRECT& rect) {
    return isAtOrBeyondTarget(rect.*side) && !isAtOrBeyondTarget(rect.*opposite);
  });
  if (amount < 0 && !reachesTarget) {
    // The side lands in a gap or beyond the whole shape: its rectangles go there as a thin strip.
    for (tagRECT& rect : m_rects) {
      if (isAtOrBeyondTarget(rect.*opposite)) rect.*opposite = target - outwards;
    }
  }
  for (tagRECT& rect : m_rects) {
    if (rect.*side == bounds.*side || isAtOrBeyondTarget(rect.*side)) rect.*side = target;
  }
  Normalise();
}

void QPRZ_Shape::Normalise() {
  std::vector<tagRECT> pieces = std::exchange(m_rects, {});
  std::erase_if(pieces, std::not_fn(HasArea));
  std::ranges::stable_sort(pieces, {}, &tagRECT::left);
  std::set<int> heights;
  for (const tagRECT& piece : pieces) heights.insert({piece.top, piece.bottom});
  if (heights.empty()) return;

  size_t lastRowSize = 0;
  for (auto top = heights.begin(), bottom = std::next(top); bottom != heights.end(); ++top, ++bottom) {
    const std::vector<tagRECT> row = Row(pieces, *top, *bottom);
    const std::span<tagRECT> lastRow = std::span(m_rects).last(lastRowSize);
    if (std::ranges::equal(lastRow, row, Continues)) {
      for (tagRECT& rect : lastRow) rect.bottom = *bottom;
    } else {
      m_rects.insert(m_rects.end(), row.begin(), row.end());
      lastRowSize = row.size();
    }
  }
}
