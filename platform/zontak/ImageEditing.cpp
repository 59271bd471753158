/*
 * Copies pixels into an image of a page, and turns the full-size images of a page into one byte
 * string and back. The string holds a header for each entry of kFullSizeImages, followed by that
 * image's PNG file if there is one. Nothing in it names the image, so packing and unpacking depend
 * on the same list in the same order.
 */
#include "zontak/ImageEditing.h"

#include <cstring>

#include "zontak/Raster.h"

using namespace raster;

namespace {

constexpr int64_t kMaxPackedPixels = int64_t{1} << 28;

// Each of kFullSizeImages is packed as one of these and a PNG file.
struct PackedHeader {
  int32_t dpiX = 0;
  int32_t dpiY = 0;
  uint64_t size = 0;  // of the file; 0 for an image that is absent
};
// The header is copied as raw memory, so its size is part of the format; 4 + 4 + 8 leaves no room
// for padding.
static_assert(sizeof(PackedHeader) == 16);

CImage* PixelsOf(CPage* page, IMAGEINDEX index) {
  CImage* image = page != nullptr ? page->GetImage(index) : nullptr;
  return image != nullptr && image->HasPixels() ? image : nullptr;
}

CImage DecodePng(std::string_view file) {
  Silence();
  const auto* data = reinterpret_cast<const l_uint8*>(file.data());
  l_int32 width = 0;
  l_int32 height = 0;
  // The size comes from the PNG header first, so that an oversized image is turned down before its
  // pixels are decoded.
  if (readHeaderMemPng(data, file.size(), &width, &height, nullptr, nullptr, nullptr) != 0) return {};
  if (width > CImage::kMaxSide || height > CImage::kMaxSide || int64_t{width} * height > kMaxPackedPixels) return {};
  const OwnedPix pix(pixReadMemPng(data, file.size()));
  return pix ? FromPix(pix) : CImage();
}

}  // namespace

RECERR ImgPutArea(CPage* page, IMAGEINDEX index, tagPOINT position, const CImage& area) {
  CImage* image = PixelsOf(page, index);
  if (image == nullptr || !area.HasPixels()) return RECERR::NoImage;
  // Subtracting `position` leads back into `area`: at x = -5 the first column written is 0, and it
  // takes column 5 of the area.
  const tagRECT target = image->OnImage({position.x, position.y, position.x + area.width, position.y + area.height});
  for (int y = target.top; y < target.bottom; ++y) {
    for (int x = target.left; x < target.right; ++x) image->SetPixel(x, y, area.Pixel(x - position.x, y - position.y));
  }
  return RECERR::Ok;
}

std::string PackPageImages(const CPage& page) {
  std::string bytes;
  bool hasPixels = false;
  for (const IMAGEINDEX index : kFullSizeImages) {
    PackedHeader header;
    std::string file;
    if (const CImage* image = page.GetImage(index); image != nullptr && image->HasPixels()) {
      file = Encode(*image, IFF_PNG);
      // An empty file must not be packed, because size 0 stands for an absent image.
      if (file.empty()) throw RECERR::BadImage;
      header = {image->dpiX, image->dpiY, file.size()};
      hasPixels = true;
    }
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header).append(file);
  }
  return hasPixels ? bytes : std::string();
}

std::shared_ptr<CPage> UnpackPageImages(std::string_view bytes) {
  auto page = std::make_shared<CPage>();
  for (const IMAGEINDEX index : kFullSizeImages) {
    PackedHeader header;
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    bytes.remove_prefix(sizeof header);
    if (header.size == 0) continue;
    if (header.size > bytes.size() || header.dpiX < 1 || header.dpiY < 1) return nullptr;
    CImage image = DecodePng(bytes.substr(0, header.size));
    if (!image.HasPixels()) return nullptr;
    // PNG stores resolution in whole pixels per metre, so the exact dpi is taken from the header.
    image.dpiX = header.dpiX;
    image.dpiY = header.dpiY;
    page->SetImage(index, std::move(image));
    bytes.remove_prefix(header.size);
  }
  return page;
}
