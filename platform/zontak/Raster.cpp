/*
 * Copies images between CImage's byte rows and Leptonica's rows of 32-bit words, and encodes them
 * by way of the latter. ToPix and FromPix find each byte through the same PixRow and PixByteIndex,
 * so their layouts agree. FromPix first passes its source through WithOurDepth, and Checked turns
 * a null image into std::bad_alloc.
 */
#include "zontak/Raster.h"

#include <new>

namespace raster {

namespace {

constexpr int kPixColorDepth = 32;
constexpr int kSamplesWithAlpha = 4;
constexpr size_t kRgbBytes = 3;

OwnedPix Checked(PIX* pix) {
  if (pix == nullptr) throw std::bad_alloc();
  return OwnedPix(pix);
}

l_uint32* PixRow(const OwnedPix& pix, int y) {
  return pixGetData(pix.get()) + static_cast<size_t>(y) * pixGetWpl(pix.get());
}

// Where a byte of one of our rows lies in a row of Leptonica's, which gives a colour pixel four bytes.
size_t PixByteIndex(const CImage& image, size_t index) {
  // Skips the fourth byte of each pixel: bytes 0, 1, 2 stay, and 3, 4, 5 go to 4, 5, 6.
  return image.bitsPerPixel == CImage::kColor ? index + index / kRgbBytes : index;
}

OwnedPix WithOurDepth(const OwnedPix& pix) {
  if (!pix) throw std::bad_alloc();
  PIX* source = pix.get();
  const bool hasPalette = pixGetColormap(source) != nullptr;
  const int depth = pixGetDepth(source);
  if (depth == kPixColorDepth && pixGetSpp(source) == kSamplesWithAlpha) return Checked(pixRemoveAlpha(source));
  if (depth == 1 && hasPalette) return Checked(pixRemoveColormap(source, REMOVE_CMAP_BASED_ON_SRC));
  // A clone shares its pixels with the source, so the result of this function is only for reading.
  if (depth == 1 || depth == CImage::kGrey || depth == kPixColorDepth) return Checked(pixClone(source));
  return Checked(depth == CImage::kColor ? pixConvertTo32(source) : pixConvertTo8(source, hasPalette));
}

}  // namespace

// The static makes the call happen once per process, even when several threads arrive together.
void Silence() { [[maybe_unused]] static const int previous = setMsgSeverity(L_SEVERITY_NONE); }

OwnedPix ToPix(const CImage& image) {
  Silence();
  const int depth = image.bitsPerPixel == CImage::kColor ? kPixColorDepth : image.bitsPerPixel;
  OwnedPix pix = Checked(pixCreate(image.width, image.height, depth));
  pixSetResolution(pix.get(), image.dpiX, image.dpiY);
  if (image.IsPalette()) {
    PIXCMAP* palette = pixcmapCreate(depth);
    for (const ImageRgb& color : image.palette) pixcmapAddColor(palette, color.red, color.green, color.blue);
    // The image takes ownership of the palette here, so nothing else frees it.
    pixSetColormap(pix.get(), palette);
  }
  for (int y = 0; y < image.height; ++y) {
    const std::span<const uint8_t> row = image.Row(y);
    l_uint32* target = PixRow(pix, y);
    // The macro hides the byte order within Leptonica's words; on a little-endian machine a plain
    // memory copy would swap the bytes of each word.
    for (size_t i = 0; i < row.size(); ++i) SET_DATA_BYTE(target, PixByteIndex(image, i), row[i]);
  }
  return pix;
}

CImage FromPix(const OwnedPix& pix) {
  const OwnedPix source = WithOurDepth(pix);
  const int depth = pixGetDepth(source.get());
  CImage image({.width = pixGetWidth(source.get()),
                .height = pixGetHeight(source.get()),
                .bitsPerPixel = depth == kPixColorDepth ? CImage::kColor : depth});
  if (PIXCMAP* palette = pixGetColormap(source.get())) {
    for (int i = 0; i < pixcmapGetCount(palette); ++i) {
      int red = 0, green = 0, blue = 0;
      pixcmapGetColor(palette, i, &red, &green, &blue);
      image.palette.push_back({static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)});
    }
  }
  image.AllocatePixels();
  for (int y = 0; y < image.height; ++y) {
    const std::span<uint8_t> row = image.Row(y);
    const l_uint32* from = PixRow(source, y);
    for (size_t i = 0; i < row.size(); ++i) row[i] = GET_DATA_BYTE(from, PixByteIndex(image, i));
  }
  return image;
}

std::string Encode(const CImage& image, int format) {
  l_uint8* bytes = nullptr;
  size_t size = 0;
  const bool written = pixWriteMem(&bytes, &size, ToPix(image).get(), format) == 0;
  // Leptonica allocated the buffer, so lept_free must release it. The owner is made after the
  // call, which is what sets the pointer, and does nothing for null.
  const std::unique_ptr<l_uint8, decltype(&lept_free)> owner(bytes, lept_free);
  return written ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

}  // namespace raster
