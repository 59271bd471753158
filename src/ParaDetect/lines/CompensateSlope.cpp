/*
 * Spreads a slope over an area's lines by their baselines: the left edge shifts by the height down
 * to the last line, the right edge by the height up to the first. Room is checked for every line
 * with letters before one is moved, so the area changes as a whole or not at all.
 */
#include "ParaDetect/lines/CompensateSlope.h"

#include "ParaDetect/TextTree.h"

namespace {

constexpr int32_t kSlopeUnit = 1000;

// Outwards, or inwards when negative. Every rectangle keeps a width of at least 1.
void ShiftLeftEdge(NupaShape& shape, int32_t shift) {
  tagRECT& box = shape.boundingRect;
  const int32_t edge = box.left - shift;
  for (tagRECT& rect : shape.rects) {
    if (rect.top == box.bottom) continue;
    // Inwards, a rectangle narrower than the shift stops at width 1: 100 to 104 with an edge of
    // 110 gets a left of 103.
    if (shift < 0 && rect.left < edge) rect.left = std::min(edge, rect.right - 1);
    if (shift > 0 && rect.left == box.left) rect.left = edge;
  }
  box.left = edge;
}

void ShiftRightEdge(NupaShape& shape, int32_t shift) {
  tagRECT& box = shape.boundingRect;
  const int32_t edge = box.right + shift;
  for (tagRECT& rect : shape.rects) {
    if (rect.top == box.bottom) continue;
    if (shift < 0 && rect.right > edge) rect.right = std::max(edge, rect.left + 1);
    if (shift > 0 && rect.right == box.right) rect.right = edge;
  }
  box.right = edge;
}

}  // namespace

void CompensateSlope(NupaLArea& area, int32_t slope) {
  TextLines lines = LinesOf(area);
  if (lines.empty()) return;
  const int32_t top = lines.front()->m_BaseLine;
  const int32_t bottom = lines.back()->m_BaseLine;
  // With baselines 1000 and 1500 and a slope of 20, the first line's left edge moves out by 500 *
  // 20 / 1000 = 10, the last line's by 0.
  const auto leftShift = [=](const NupaLTextLine& line) { return (bottom - line.m_BaseLine) * slope / kSlopeUnit; };
  const auto rightShift = [=](const NupaLTextLine& line) { return (line.m_BaseLine - top) * slope / kSlopeUnit; };

  std::erase_if(lines, [](const Ref<NupaLTextLine>& line) { return line->m_letters.empty(); });
  const auto hasRoom = [&](const Ref<NupaLTextLine>& line) {
    return line->m_letters.front().l - area.Box().left >= leftShift(*line) &&
           area.Box().right - line->m_letters.back().r >= rightShift(*line);
  };
  if (!std::ranges::all_of(lines, hasRoom)) return;

  for (const Ref<NupaLTextLine>& line : lines) {
    ShiftLeftEdge(line->m_shape, leftShift(*line));
    ShiftRightEdge(line->m_shape, rightShift(*line));
  }
}
