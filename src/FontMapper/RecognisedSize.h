// The size that a run takes from the size recognition measured for its font.
#pragma once

#include <cstdint>
#include <optional>

#include "Nupa/geometry/Units.h"

// In hundredths of a point, rounded to half points; none for a recognised size too small to be taken. `highLetterSize`
// is in twentieths of a point.
constexpr std::optional<int32_t> RunSizeFromRecognition(int32_t highLetterSize) {
  constexpr int32_t kMinRecognisedSize = 100;
  constexpr int32_t kHalfPoint = 50;
  const int32_t size = highLetterSize * kFontUnitsPerTwip;
  if (size < kMinRecognisedSize) return std::nullopt;
  return (size + kHalfPoint / 2) / kHalfPoint * kHalfPoint;
}
