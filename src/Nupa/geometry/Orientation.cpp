/*
 * Turns rectangles, points, side values, corner flags and letters by quarter or half turns, or
 * mirrors them left to right. `RotateRect` holds the coordinate arithmetic, and points, corners
 * and letter boxes are all passed through it. The page size is that of the page before the turn,
 * so turning back takes `InverseTurn` and, for quarter turns, width and height exchanged.
 */
#include "Nupa/geometry/Orientation.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Each side takes the value of the side that the turn brings there.
template <class Sides>
void RotateSides(Sides& sides, _LE_ROTATION turn) {
  // The copy is needed because each assignment overwrites a side that a later one still reads.
  const Sides old = sides;
  switch (turn) {
    case L_ROT_RIGHT:
      sides.top = old.left, sides.right = old.top, sides.bottom = old.right, sides.left = old.bottom;
      break;
    case L_ROT_LEFT:
      sides.top = old.right, sides.right = old.bottom, sides.bottom = old.left, sides.left = old.top;
      break;
    case L_ROT_DOWN:
      std::swap(sides.top, sides.bottom);
      // A half turn exchanges both pairs of sides, and a mirroring only the second.
      [[fallthrough]];
    case L_ROT_MIRRORED:
      std::swap(sides.left, sides.right);
      break;
    default:
      break;
  }
}

}  // namespace

_LE_ROTATION InverseTurn(_LE_ROTATION turn) {
  if (IsQuarterTurn(turn)) return turn == L_ROT_RIGHT ? L_ROT_LEFT : L_ROT_RIGHT;
  // A half turn and a mirroring undo themselves; any other value gives no turn.
  return turn == L_ROT_DOWN || turn == L_ROT_MIRRORED ? turn : L_ROT_NONE;
}

void RotatePoint(tagPOINT& point, _LE_ROTATION turn, _LS_SIZE pageSize) {
  tagRECT rect{point.x, point.y, point.x, point.y};
  RotateRect(rect, turn, pageSize);
  point = {rect.left, rect.top};
}

// Picks the new corners so that left stays before right and top before bottom. On a page of 600 by
// 800, a right turn takes {10, 20, 110, 70} to {730, 10, 780, 110}.
void RotateRect(tagRECT& rect, _LE_ROTATION turn, _LS_SIZE pageSize) {
  const auto [width, height] = pageSize;
  const auto [left, top, right, bottom] = rect;
  if (turn == L_ROT_RIGHT) rect = {height - bottom, left, height - top, right};
  if (turn == L_ROT_DOWN) rect = {width - right, height - bottom, width - left, height - top};
  if (turn == L_ROT_LEFT) rect = {top, width - right, bottom, width - left};
  if (turn == L_ROT_MIRRORED) rect = {width - right, top, width - left, bottom};
}

void RotateBorderSet(_LS_BORDER& borders, _LE_ROTATION turn) { RotateSides(borders, turn); }

void RotateMargins(_LS_MARGIN& margins, _LE_ROTATION turn) { RotateSides(margins, turn); }

// The corners are those of a unit square, turned in a page of its own size.
void RotateSideFlag(uint32_t& corner, _LE_ROTATION turn) {
  constexpr std::array kByRows{kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight};
  const auto place = std::ranges::find(kByRows, corner);
  if (place == kByRows.end()) return;
  const int32_t index = static_cast<int32_t>(place - kByRows.begin());
  // The table runs row by row, so the remainder is the column and the quotient the row. A right
  // turn takes top left from (0, 0) to (1, 0), which is index 1, top right.
  tagPOINT point{index % 2, index / 2};
  RotatePoint(point, turn, {1, 1});
  corner = kByRows[point.y * 2 + point.x];
}

// Every set bit is turned on its own; a bit that names no corner stays where it is.
void RotateSideMask(uint32_t& corners, _LE_ROTATION turn) {
  uint32_t turned = 0;
  for (uint32_t rest = corners; rest != 0; rest &= rest - 1) {
    // Isolates the lowest set bit, and the loop step then clears it. Results gather in `turned`,
    // so a corner that has moved is not turned again.
    uint32_t bit = rest & -rest;
    RotateSideFlag(bit, turn);
    turned |= bit;
  }
  corners = turned;
}

void RotateLetterArray(std::span<_LS_LETTER> letters, _LE_ROTATION turn, _LS_SIZE pageSize, bool horizontal) {
  // The base line is an offset from the box's top or left edge, so it flips when the turn carries
  // that edge to the opposite side. `horizontal` describes the text before the turn.
  const bool flipsBaseLine = turn == L_ROT_DOWN || turn == (horizontal ? L_ROT_RIGHT : L_ROT_LEFT);
  for (_LS_LETTER& letter : letters) {
    tagRECT box = letter.Rect();
    // An all-zero box stays as it is; a turn could move it to the page's edge.
    if (box == tagRECT{}) continue;
    // Must come before the box is turned, as it needs the old extent: a height of 20 with a base
    // line of 15 gives 5.
    if (flipsBaseLine)
      letter.baseLine = static_cast<int16_t>((horizontal ? Height(box) : Width(box)) - letter.baseLine);
    RotateRect(box, turn, pageSize);
    letter.SetRect(box);
  }
}
