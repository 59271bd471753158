/*
 * Works out how text runs and what surrounds a line in that direction. The flow from TextFlowOf is
 * passed to the other helpers, which use it to choose between horizontal and vertical edges and to
 * swap start and end in reversed text.
 */
#include "Nupa/logical/LineExtent.h"

#include <optional>

#include "Nupa/table/NupaLCell.h"
#include "dorvu/Conversions.h"

TextFlow TextFlowOf(_LE_TEXTDIRECTION direction, _LE_ROTATION orientation) {
  const _LS_DIRECTIONATTRIBUTE attribute = L_GetTextDirectionAttribute(direction, orientation);
  return {attribute.horizontal, attribute.reversed};
}

tagRECT RectsInLineWith(const NupaShape& shape, const tagRECT& box, TextFlow flow) {
  std::optional<tagRECT> around;
  for (const tagRECT& rect : shape.rects) {
    // Touching is not crossing: for horizontal text and a box from 100 to 120, a rectangle from
    // 120 to 140 is left out, one from 119 to 140 counts.
    const bool crossed = flow.horizontal ? rect.bottom > box.top && rect.top < box.bottom
                                         : rect.right > box.left && rect.left < box.right;
    if (crossed) around = around ? Union(*around, rect) : rect;
  }
  return around.value_or(tagRECT{});
}

LineExtent ContainerInsets(const NupaNode& container, TextFlow flow) {
  if (const NupaLCell* cell = container.As<NupaLCell>()) {
    const _LS_MARGIN& margin = cell->m_innerMargin;
    return flow.Along({margin.left, margin.top, margin.right, margin.bottom});
  }
  const _LS_BORDER border = container.GetBorders();
  return flow.Along({border.left.width, border.top.width, border.right.width, border.bottom.width});
}

NupaNodePtr FindTextContainer(const NupaNode& node) {
  const NupaNodePtr cell = node.FindAncestorOfType(NodeType::Cell);
  return cell ? cell : node.FindAncestorOfType(NodeType::Area);
}
