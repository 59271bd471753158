/*
 * Stores and changes the pixels of an image in one byte buffer, as one bit, one byte or three
 * bytes a pixel. Pixel and SetPixel deal with the depth, and Fill and the bilevel crop go through
 * them; neither checks its coordinates or that a buffer exists, so callers must. OnImage supplies
 * Fill and Cropped with coordinates that are in range. Converted leaves the change of depth to
 * Leptonica.
 */
#include "zontak/CImage.h"

#include <algorithm>

#include "zontak/Raster.h"

namespace {

constexpr ImageRgb kWhite = {255, 255, 255};
constexpr int kDarkBelow = 128;

// Pixel 10 is bit 0x80 >> 2 = 0x20 of the byte at 10 / 8 = 1.
uint8_t BitOf(int x) { return static_cast<uint8_t>(0x80 >> (x % 8)); }

uint8_t Brightness(ImageRgb color) {
  // The weights add up to 1000, so white gives 255 and the result fits a byte; pure red gives 76,
  // which counts as dark.
  return static_cast<uint8_t>((299 * color.red + 587 * color.green + 114 * color.blue) / 1000);
}

uint8_t NearestEntry(const std::vector<ImageRgb>& palette, ImageRgb color) {
  const auto distance = [&](const ImageRgb& entry) {
    return std::abs(entry.red - color.red) + std::abs(entry.green - color.green) + std::abs(entry.blue - color.blue);
  };
  // On a tie the entry with the lowest index wins.
  return static_cast<uint8_t>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

}  // namespace

void CImage::AllocatePixels() {
  // A palette has to be in place before this call, because the fill byte is looked up in it.
  const uint8_t white = bitsPerPixel == kBlackWhite ? 0 : IsPalette() ? NearestEntry(palette, kWhite) : kWhite.red;
  m_pixels.assign(BytesPerLine() * height, white);
}

ImageRgb CImage::Pixel(int x, int y) const {
  const std::span<const uint8_t> row = Row(y);
  if (bitsPerPixel == kBlackWhite) return (row[x / 8] & BitOf(x)) != 0 ? ImageRgb{} : kWhite;
  if (bitsPerPixel == kColor) return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  const uint8_t value = row[x];
  // This also serves plain grey images, whose empty palette sends every value to the grey branch.
  return value < palette.size() ? palette[value] : ImageRgb{value, value, value};
}

void CImage::SetPixel(int x, int y, ImageRgb color) {
  const std::span<uint8_t> row = Row(y);
  if (bitsPerPixel == kBlackWhite) {
    row[x / 8] = Brightness(color) < kDarkBelow ? row[x / 8] | BitOf(x) : row[x / 8] & ~BitOf(x);
  } else if (bitsPerPixel == kColor) {
    std::ranges::copy(std::initializer_list<uint8_t>{color.red, color.green, color.blue}, &row[3 * x]);
  } else {
    row[x] = IsPalette() ? NearestEntry(palette, color) : Brightness(color);
  }
}

void CImage::Fill(const tagRECT& area, ImageRgb color) {
  if (!HasPixels()) return;
  const tagRECT part = OnImage(area);
  for (int y = part.top; y < part.bottom; ++y) {
    for (int x = part.left; x < part.right; ++x) SetPixel(x, y, color);
  }
}

tagRECT CImage::OnImage(const tagRECT& area) const {
  const int left = std::clamp(area.left, 0, width);
  const int top = std::clamp(area.top, 0, height);
  // Right and bottom are clamped from left and top, so an area off the image comes out empty, not
  // negative: on a width of 100, 120 to 150 becomes 100 to 100.
  return {left, top, std::clamp(area.right, left, width), std::clamp(area.bottom, top, height)};
}

CImage CImage::Cropped(const tagRECT& area) const {
  const tagRECT part = OnImage(area);
  CImage copy({Width(part), Height(part), dpiX, dpiY, bitsPerPixel});
  copy.palette = palette;
  if (!HasPixels()) return copy;
  copy.AllocatePixels();
  for (int y = 0; y < copy.height; ++y) {
    if (bitsPerPixel == kBlackWhite) {
      // The crop may start inside a byte, so the bits move one by one.
      for (int x = 0; x < copy.width; ++x) copy.SetPixel(x, y, Pixel(part.left + x, part.top + y));
    } else {
      // With whole bytes to a pixel the division is exact: 10 pixels of 24 bits skip 30 bytes.
      const size_t skipped = static_cast<size_t>(part.left) * bitsPerPixel / 8;
      std::ranges::copy(Row(part.top + y).subspan(skipped, copy.BytesPerLine()), copy.Row(y).begin());
    }
  }
  return copy;
}

CImage CImage::Converted(int32_t newBitsPerPixel) const {
  if (!HasPixels()) return CImage({width, height, dpiX, dpiY, newBitsPerPixel});
  // A palette image takes the long way even at its own depth, since the result must hold plain
  // values.
  if (newBitsPerPixel == bitsPerPixel && !IsPalette()) return *this;
  raster::OwnedPix pix = raster::ToPix(*this);
  pix.reset(newBitsPerPixel == kColor ? pixConvertTo32(pix.get()) : pixConvertTo8(pix.get(), false));
  // Values below the threshold become black, the same rule as in SetPixel.
  if (newBitsPerPixel == kBlackWhite) pix.reset(pixThresholdToBinary(pix.get(), kDarkBelow));
  CImage converted = raster::FromPix(pix);
  converted.dpiX = dpiX;
  converted.dpiY = dpiY;
  return converted;
}
