// A raster image. It may have a size and a resolution but no pixels, as the image of a page read from hOCR has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dibrel/Api.h"
#include "dibrel/Geometry.h"

struct IMG_INFO {
  int32_t width = 0;
  int32_t height = 0;
  int32_t dpiX = 0;
  int32_t dpiY = 0;
  int32_t bitsPerPixel = 1;  // 1 (a set bit is black, leftmost pixel in the top bit), 8 (grey or palette) or 24 (RGB)
};

struct ImageRgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const ImageRgb&) const = default;
};

class ZONTAK_API CImage : public IMG_INFO {
 public:
  static constexpr int32_t kBlackWhite = 1;  // bits per pixel
  static constexpr int32_t kGrey = 8;
  static constexpr int32_t kColor = 24;
  static constexpr int32_t kMaxSide = 65535;  // pixels: letters have 16-bit coordinates
  static constexpr int32_t kDefaultDpi = 300;
  static constexpr int32_t kMinDpi = 10;
  static constexpr int32_t kMaxDpi = 9600;

  CImage() = default;
  explicit CImage(const IMG_INFO& info) : IMG_INFO(info) {}

  // Gives the image white pixels.
  void AllocatePixels();
  bool HasPixels() const { return !m_pixels.empty(); }
  bool IsPalette() const { return !palette.empty(); }

  // Rows run from the top and are not padded beyond whole bytes.
  size_t BytesPerLine() const { return (static_cast<size_t>(width) * bitsPerPixel + 7) / 8; }
  std::span<uint8_t> Row(int y) { return {m_pixels.data() + y * BytesPerLine(), BytesPerLine()}; }
  std::span<const uint8_t> Row(int y) const { return {m_pixels.data() + y * BytesPerLine(), BytesPerLine()}; }

  ImageRgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, ImageRgb color);  // the nearest colour that the image can hold
  void Fill(const tagRECT& area, ImageRgb color);

  // The part of `area` that lies on the image, and a copy of its pixels.
  tagRECT OnImage(const tagRECT& area) const;
  CImage Cropped(const tagRECT& area) const;
  // A copy of another depth, without a palette.
  CImage Converted(int32_t newBitsPerPixel) const;

  std::vector<ImageRgb> palette;

 private:
  std::vector<uint8_t> m_pixels;
};
