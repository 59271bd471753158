// Positions along a line of text, whichever way it runs.
#pragma once

#include <cstdint>

#include "Nupa/base/Ref.h"
#include "Nupa/geometry/NupaShape.h"
#include "dorvu/Types.h"

// In reversed text the start is the greater coordinate.
struct LineExtent {
  int32_t start = 0;
  int32_t end = 0;

  bool operator==(const LineExtent&) const = default;
};

// How text runs on the page as it is turned at present.
struct TextFlow {
  bool horizontal = true;
  bool reversed = false;  // from the right, or from the bottom

  // The edges of a box that the text meets first and last.
  LineExtent Along(const tagRECT& box) const {
    const LineExtent forward = horizontal ? LineExtent{box.left, box.right} : LineExtent{box.top, box.bottom};
    return reversed ? LineExtent{forward.end, forward.start} : forward;
  }
  int32_t LengthOf(const tagRECT& box) const { return horizontal ? Width(box) : Height(box); }
  // A length as a change of the coordinate.
  int32_t Forward(int32_t length) const { return reversed ? -length : length; }
};

TextFlow TextFlowOf(_LE_TEXTDIRECTION direction, _LE_ROTATION orientation);

// The box around the shape's rectangles that a line through `box` would cross; all zero when there are none.
tagRECT RectsInLineWith(const NupaShape& shape, const tagRECT& box, TextFlow flow);

// What a cell's inner margins or an area's borders take from the start and the end of its lines.
LineExtent ContainerInsets(const NupaNode& container, TextFlow flow);

// The nearest cell, else the nearest area; null without either.
NupaNodePtr FindTextContainer(const NupaNode& node);
