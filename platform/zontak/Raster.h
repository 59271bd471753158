// Between our images and Leptonica's. Private to the library.
#pragma once

#include <allheaders.h>

#include <memory>
#include <string>

#include "zontak/CImage.h"

namespace raster {

struct PixDeleter {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using OwnedPix = std::unique_ptr<PIX, PixDeleter>;

// Keeps Leptonica from printing; we report failures ourselves.
void Silence();

// Both throw std::bad_alloc where Leptonica gave no image.
OwnedPix ToPix(const CImage& image);
// Depths other than ours become grey or RGB, and transparency becomes white. The resolution is left at 0.
CImage FromPix(const OwnedPix& pix);

// The image as a file of a Leptonica format; empty on failure.
std::string Encode(const CImage& image, int format);

}  // namespace raster
