/*
 * Derives each content margin of a decorated frame from the width of its border line and the
 * distance between that line's side of the box and the children.
 */
#include "ReadOrder/grow/CalcFrameInsets.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"

namespace {

// In twips. Content that is this far from a side line keeps a padding from it.
constexpr int32_t kRoomyDistance = 40;
constexpr int32_t kSidePadding = 20;

int32_t VerticalInset(int32_t lineWidth, int32_t distance) {
  // For a line of 10, distances of 5, 15 and 50 give insets of 10, 15 and 20.
  return lineWidth > 0 ? std::clamp(distance, lineWidth, 2 * lineWidth) : 0;
}

int32_t SideInset(int32_t lineWidth, int32_t distance, int32_t tightInset) {
  if (lineWidth <= 0) return 0;
  // For a line of 10, a distance of 51 gives 30, while 50 still gives the tight inset.
  return distance > lineWidth + kRoomyDistance ? lineWidth + kSidePadding : tightInset;
}

}  // namespace

void CalcFrameInsets(NupaLFramed& frame) {
  if (!frame.HasDecoration()) return;
  const tagRECT& box = frame.Box();
  const tagRECT content = ShapeFromNodeList(frame.m_list).boundingRect;
  const _LS_BORDER& border = frame.m_border;
  const int32_t rightDistance = box.right - content.right;
  frame.m_contentMargins = {
      .top = VerticalInset(border.top.width, content.top - box.top),
      .bottom = VerticalInset(border.bottom.width, box.bottom - content.bottom),
      .right = SideInset(border.right.width, rightDistance, std::max(border.right.width, rightDistance)),
      .left = SideInset(border.left.width, content.left - box.left, border.left.width)};
}
