#pragma once

#include <cstdint>

// What a zone or a table cell of a recognised page holds.
enum class ZONETYPE : int32_t {
  Text = 0,
  Table = 1,
  Picture = 2,
  Auto = 3,  // for the recogniser to decide
  Ignore = 4,
  Form = 5,
  VerticalText = 6,  // upright letters in columns
  LeftText = 7,      // turned anticlockwise: reads upwards
  RightText = 8,     // turned clockwise: reads downwards
};

constexpr bool IsVerticalZoneType(ZONETYPE type) {
  return type >= ZONETYPE::VerticalText && type <= ZONETYPE::RightText;
}
