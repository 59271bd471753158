// The plain points, sizes and rectangles that all the libraries exchange. The y axis points down.
#pragma once

#include <cstdint>

struct tagPOINT {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const tagPOINT&) const = default;
};

struct tagSIZE {
  int32_t cx = 0;
  int32_t cy = 0;

  bool operator==(const tagSIZE&) const = default;
};

struct tagRECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool operator==(const tagRECT&) const = default;
};

constexpr int32_t Width(const tagRECT& rect) { return rect.right - rect.left; }
constexpr int32_t Height(const tagRECT& rect) { return rect.bottom - rect.top; }
