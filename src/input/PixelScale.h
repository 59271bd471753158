// The resolution of a page image, which turns its pixels into twips and back.
#pragma once

#include "Nupa/geometry/Units.h"
#include "dibrel/Geometry.h"

struct PixelScale {
  int32_t dpiX = 0;
  int32_t dpiY = 0;

  constexpr int32_t X(int32_t pixels) const { return PixelsToTwips(pixels, dpiX); }
  constexpr int32_t Y(int32_t pixels) const { return PixelsToTwips(pixels, dpiY); }
  constexpr tagPOINT ToTwips(tagPOINT point) const { return {X(point.x), Y(point.y)}; }
  constexpr tagRECT ToTwips(const tagRECT& rect) const {
    return {X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom)};
  }
  constexpr tagRECT ToPixels(const tagRECT& rect) const {
    return {TwipsToPixels(rect.left, dpiX), TwipsToPixels(rect.top, dpiY), TwipsToPixels(rect.right, dpiX),
            TwipsToPixels(rect.bottom, dpiY)};
  }
};
