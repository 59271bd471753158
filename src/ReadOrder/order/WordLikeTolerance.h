#pragma once

#include <cstdint>
#include <cstdlib>

// Whether two widths or edges are so close that a word processor need not tell them apart.
inline bool AlmostCoincide(int32_t a, int32_t b) {
  constexpr int32_t kTolerance = 500;  // twips
  return std::abs(a - b) < kTolerance;
}
