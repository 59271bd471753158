/*
 * Draws small marks and labels into a debug window. The larger marks are put together from
 * segments, uprights and crossed boxes, and none of them picks a colour, so the caller sets the
 * ink first. WindowFor belongs before all of them: it can give null, whereas the drawing functions
 * take a reference.
 */
#include "Nupa/logical/TextDrawing.h"

#include "Nupa/base/NupaNode.h"
#include "dibrel/Format.h"

namespace {

constexpr int32_t kDistanceLabelWidth = 222;

void DrawTabAlignment(MANWIN& window, int32_t x, const tagRECT& box, _LE_ALIGNMENT alignment) {
  // For a box 200 high, half is 100 and quarter is 50: a centred stop gets a bar from x - 50 to x
  // + 50 at mid-height, a decimal one a bar 200 wide along the bottom.
  const int32_t half = Height(box) / 2;
  const int32_t quarter = Height(box) / 4;
  const int32_t middle = box.top + half;
  if (alignment == L_ALIGN_LEFT) DrawSegment(window, x, middle, x - half, middle);
  if (alignment == L_ALIGN_CENTERED) DrawSegment(window, x - quarter, middle, x + quarter, middle);
  if (alignment == L_ALIGN_RIGHT) DrawSegment(window, x, middle, x + half, middle);
  if (alignment == L_ALIGN_DECIMAL) DrawSegment(window, x - half, box.bottom, x + half, box.bottom);
}

}  // namespace

void SetInk(MANWIN& window, MW_COLOR color) {
  window.pen_color(color);
  window.text_color(color);
}

void DrawPath(MANWIN& window, std::initializer_list<tagPOINT> points) {
  // The first point is read untested, so the list must hold at least one. A single point just
  // moves the pen.
  window.move(points.begin()->x, points.begin()->y);
  for (const tagPOINT& point : std::span(points).subspan(1)) window.draw(point.x, point.y);
}

void DrawUpright(MANWIN& window, int32_t x, const tagRECT& box) { DrawSegment(window, x, box.top, x, box.bottom); }

void DrawPushedRoom(MANWIN& window, const tagRECT& box, int32_t fromLeft, int32_t fromRight) {
  if (fromLeft != 0) DrawCrossedBox(window, {box.left - fromLeft, box.top, box.left, box.bottom});
  if (fromRight != 0) DrawCrossedBox(window, {box.right, box.top, box.right + fromRight, box.bottom});
}

void DrawCrossedBox(MANWIN& window, const tagRECT& box) {
  DrawBox(window, box);
  DrawSegment(window, box.left, box.top, box.right, box.bottom);
  DrawSegment(window, box.right, box.top, box.left, box.bottom);
}

void DrawRightDistance(MANWIN& window, const tagRECT& box, const tagRECT& area, int32_t distance) {
  // The lower limit keeps the label off the area's left edge: with that edge at 0, a box ending at
  // 1000 puts the label at 778, one ending at 300 puts it at 222.
  window.text(std::max(box.right - kDistanceLabelWidth, area.left + kDistanceLabelWidth), box.bottom,
              StrFormat("R %d", distance));
  DrawUpright(window, area.right - distance, box);
}

void DrawTabStops(MANWIN& window, const tagRECT& box, const tagRECT& area, std::span<const _LS_TAB> tabs) {
  for (const _LS_TAB& tab : tabs) {
    const int32_t x = area.left + tab.position;
    window.text(x, box.bottom, StrFormat("T %d", tab.position));
    DrawUpright(window, x, box);
    DrawTabAlignment(window, x, box, tab.alignment);
  }
}

MANWIN* WindowFor(const NupaNode& node, NupaWinMan& windows, NupaWinMan* rotatedWindows) {
  const NupaWinMan* manager = node.m_orientation == L_ROT_NONE ? &windows : rotatedWindows;
  return manager ? manager->GetWindow(node.GetType()) : nullptr;
}
