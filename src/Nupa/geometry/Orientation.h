// Turns geometry within a page. The page size is the one before the turn; a code that is no turn changes nothing.
//
//   L_ROT_RIGHT     (x, y) -> (height - y, x)
//   L_ROT_DOWN      (x, y) -> (width - x, height - y)
//   L_ROT_LEFT      (x, y) -> (y, width - x)
//   L_ROT_MIRRORED  (x, y) -> (width - x, y)
#pragma once

#include <span>

#include "dorvu/Types.h"

// The corners of a box, as shadows and rounded corners name them.
inline constexpr uint32_t kCornerTopLeft = 1;
inline constexpr uint32_t kCornerTopRight = 2;
inline constexpr uint32_t kCornerBottomLeft = 4;
inline constexpr uint32_t kCornerBottomRight = 8;

constexpr bool IsQuarterTurn(_LE_ROTATION turn) { return turn == L_ROT_RIGHT || turn == L_ROT_LEFT; }
// The turn that undoes it; `L_ROT_NONE` for a code that is no turn.
_LE_ROTATION InverseTurn(_LE_ROTATION turn);
// What `ChangeOrientation` does to a node that stands in `current`: asking for `L_ROT_NONE` means turning back.
inline _LE_ROTATION AppliedTurn(_LE_ROTATION requested, _LE_ROTATION current) {
  return requested == L_ROT_NONE ? InverseTurn(current) : requested;
}

void RotatePoint(tagPOINT& point, _LE_ROTATION turn, _LS_SIZE pageSize);
void RotateRect(tagRECT& rect, _LE_ROTATION turn, _LS_SIZE pageSize);
void RotateBorderSet(_LS_BORDER& borders, _LE_ROTATION turn);
void RotateMargins(_LS_MARGIN& margins, _LE_ROTATION turn);
// One corner; any other value stays.
void RotateSideFlag(uint32_t& corner, _LE_ROTATION turn);
void RotateSideMask(uint32_t& corners, _LE_ROTATION turn);
// Letters whose box is all zero stay. `horizontal` tells that the baselines are measured down the boxes, not across.
void RotateLetterArray(std::span<_LS_LETTER> letters, _LE_ROTATION turn, _LS_SIZE pageSize, bool horizontal);
