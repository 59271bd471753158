// The element model measures in twips.
#pragma once

#include <cstdint>

inline constexpr int32_t kTwipsPerInch = 1440;
inline constexpr int32_t kTwipsPerPoint = 20;
// Font sizes are in hundredths of a point.
inline constexpr int32_t kFontUnitsPerPoint = 100;
inline constexpr int32_t kFontUnitsPerTwip = kFontUnitsPerPoint / kTwipsPerPoint;

constexpr int32_t FontSizeToTwips(int32_t fontSize) { return fontSize / kFontUnitsPerTwip; }

// Both add half a unit and truncate. A resolution below 1 gives 0.
constexpr int32_t PixelsToTwips(int32_t pixels, int32_t dpi) {
  return dpi < 1 ? 0 : static_cast<int32_t>((int64_t{pixels} * kTwipsPerInch + dpi / 2) / dpi);
}
constexpr int32_t TwipsToPixels(int32_t twips, int32_t dpi) {
  return dpi < 1 ? 0 : static_cast<int32_t>((int64_t{twips} * dpi + kTwipsPerInch / 2) / kTwipsPerInch);
}
