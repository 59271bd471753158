#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

// The differences in red, green and blue, added up.
inline int ColorDistance(uint32_t a, uint32_t b) {
  int distance = 0;
  for (const int shift : {0, 8, 16}) {
    distance += std::abs(static_cast<uint8_t>(a >> shift) - static_cast<uint8_t>(b >> shift));
  }
  return distance;
}
