/*
 * Loads page images from files through Leptonica, saves them, and answers questions about them.
 * Loading goes through ImageFile, which recognises the format and checks the size before decoding;
 * the result becomes a CImage, gets a plausible resolution and the configured colour depth, and is
 * handed over in a new CPage. The other functions look up an image with ImageOf, and those that
 * need its pixels test it with CheckPixels. Results go through pointers, while the RECERR tells
 * what went wrong.
 */
#include "zontak/Images.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "dibrel/Files.h"
#include "dibrel/Settings.h"
#include "dibrel/Strings.h"
#include "zontak/Raster.h"

namespace {

constexpr int64_t kMaxPixels = 1 << 28;  // an A0 sheet at 400 dpi
constexpr float kMinSkewConfidence = 3;  // Leptonica's own advice

CIntSetting s_conversion("Kernel.Img.ConvMode", kSettingPublic, static_cast<int>(IMG_CONVERSION::AsStored));

// An open PNG, TIFF or JPEG file. Leptonica gets the stream, because given a path it also tries other ones.
class ImageFile {
 public:
  // When the file cannot be opened, the format stays unknown. Status must be checked before the
  // stream is used, since the reading methods assume an open file.
  explicit ImageFile(const std::string& path) : m_file(OpenFile(path, "rb")) {
    raster::Silence();
    if (m_file) findFileFormatStream(m_file.get(), &m_format);
  }

  RECERR Status() const {
    if (!m_file) return RECERR::OpenFailed;
    return IsTiff() || m_format == IFF_PNG || m_format == IFF_JFIF_JPEG ? RECERR::Ok : RECERR::BadImage;
  }

  // A format other than TIFF counts as one page without a look at the stream. For a TIFF whose
  // pages cannot be counted the result is 0.
  int PageCount() const {
    int count = IsTiff() ? 0 : 1;
    if (IsTiff()) tiffGetCount(Rewound(), &count);
    return count;
  }

  // The page number matters for TIFF alone; other formats ignore it.
  raster::OwnedPix Read(int page) const {
    if (!HasAcceptableSize(page)) return nullptr;
    return raster::OwnedPix(IsTiff() ? pixReadStreamTiff(Rewound(), page) : pixReadStream(Rewound(), 0));
  }

 private:
  bool IsTiff() const { return L_FORMAT_IS_TIFF(m_format); }

  // Every read needs this, because the format check and earlier reads leave the stream somewhere
  // past its start.
  FILE* Rewound() const {
    std::rewind(m_file.get());
    return m_file.get();
  }

  bool HasAcceptableSize(int page) const {
    // The results of the header readers are not looked at: after a failure the sizes are 0, which
    // the test below refuses.
    int width = 0, height = 0;
    if (IsTiff()) {
      freadHeaderTiff(Rewound(), page, &width, &height, nullptr, nullptr, nullptr, nullptr, nullptr);
    } else if (m_format == IFF_PNG) {
      freadHeaderPng(Rewound(), &width, &height, nullptr, nullptr, nullptr);
    } else {
      freadHeaderJpeg(Rewound(), &width, &height, nullptr, nullptr, nullptr);
    }
    // The product needs 64 bits. An image of 20000 by 20000 has 400,000,000 pixels, above the
    // limit of 268,435,456.
    return width > 0 && height > 0 && std::max(width, height) <= CImage::kMaxSide &&
           int64_t{width} * height <= kMaxPixels;
  }

  UniqueFile m_file;
  int m_format = IFF_UNKNOWN;
};

// A value out of range is replaced by the default, not moved to the nearest limit.
int PlausibleDpi(int dpi) { return dpi >= CImage::kMinDpi && dpi <= CImage::kMaxDpi ? dpi : CImage::kDefaultDpi; }

CImage AsConfigured(int sid, CImage image) {
  // Must stand before the setting is read, so that the value is the one for `sid`.
  const ScopedSID current(sid);
  switch (static_cast<IMG_CONVERSION>(s_conversion.Get())) {
    case IMG_CONVERSION::BlackWhite:
      return image.Converted(CImage::kBlackWhite);
    case IMG_CONVERSION::Grey:
      return image.Converted(CImage::kGrey);
    default:
      return image;
  }
}

std::string Encode(const CImage& image, IMF_FORMAT format) {
  switch (format) {
    case IMF_FORMAT::TiffG4:
      // Group 4 compression handles black and white only, hence the conversion first.
      return raster::Encode(image.Converted(CImage::kBlackWhite), IFF_TIFF_G4);
    case IMF_FORMAT::Jpeg:
      return raster::Encode(image, IFF_JFIF_JPEG);
    case IMF_FORMAT::Png:
      return raster::Encode(image, IFF_PNG);
  }
  return {};
}

const CImage* ImageOf(const CPage* page, IMAGEINDEX index) { return page != nullptr ? page->GetImage(index) : nullptr; }

// Tells a missing image from one that exists but holds no pixels.
RECERR CheckPixels(const CImage* image) {
  if (image == nullptr) return RECERR::NoImage;
  return image->HasPixels() ? RECERR::Ok : RECERR::NoPixels;
}

}  // namespace

// The mode is stored unchecked; AsConfigured treats a value it does not know like AsStored.
RECERR kRecSetImgConvMode(int sid, IMG_CONVERSION mode) {
  const ScopedSID current(sid);
  s_conversion = static_cast<int>(mode);
  return RECERR::Ok;
}

// Once `page` itself is known to be valid, it is cleared, so every later failure leaves the caller
// with null.
RECERR kRecLoadImgFU8(int sid, const std::string& path, CPage** page, int pageNumber) {
  if (page == nullptr) return RECERR::InvalidParameter;
  *page = nullptr;
  const ImageFile file(path);
  if (Failed(file.Status())) return file.Status();
  // Pages are counted only for a number above 0: a TIFF of 3 pages accepts 0 to 2. For page 0 it
  // is left to Read to find out whether there is one.
  if (pageNumber < 0 || (pageNumber > 0 && pageNumber >= file.PageCount())) return RECERR::InvalidParameter;
  const raster::OwnedPix pix = file.Read(pageNumber);
  if (!pix) return RECERR::BadImage;

  CImage image = raster::FromPix(pix);
  image.dpiX = PlausibleDpi(pixGetXRes(pix.get()));
  image.dpiY = PlausibleDpi(pixGetYRes(pix.get()));
  // The page is owned here until the release below, so an exception in between does not leak it.
  auto loaded = std::make_unique<CPage>();
  loaded->SetPageImage(AsConfigured(sid, std::move(image)));
  loaded->SetSource(path, pageNumber);
  *page = loaded.release();
  return RECERR::Ok;
}

RECERR kRecGetImgFilePageCount(const std::string& path, int* count) {
  if (count == nullptr) return RECERR::InvalidParameter;
  const ImageFile file(path);
  *count = Succeeded(file.Status()) ? file.PageCount() : 0;
  // A file that opens with a known format but yields no pages is reported as damaged.
  return Succeeded(file.Status()) && *count == 0 ? RECERR::BadImage : file.Status();
}

RECERR kRecFreeImg(CPage* page) {
  delete page;
  return RECERR::Ok;
}

RECERR kRecSaveImgFW(int /*sid*/, std::u16string_view path, IMF_FORMAT format, const CPage* page, IMAGEINDEX index) {
  const CImage* image = ImageOf(page, index);
  if (const RECERR status = CheckPixels(image); Failed(status)) return status;
  // Encoded before the file is opened, so that a failure here does not truncate an existing file.
  const std::string bytes = Encode(*image, format);
  if (bytes.empty()) return RECERR::BadImage;
  std::ofstream file(Utf8Str(path), std::ios::binary);
  // The flush brings out write errors that buffering would otherwise hide until after the return.
  return (file << bytes).flush() ? RECERR::Ok : RECERR::WriteFailed;
}

RECERR kRecGetImgInfo(int /*sid*/, const CPage* page, IMAGEINDEX index, IMG_INFO* info) {
  if (info == nullptr) return RECERR::InvalidParameter;
  const CImage* image = ImageOf(page, index);
  // Pixels are not required here, unlike for saving or copying an area.
  if (image == nullptr) return RECERR::NoImage;
  *info = *image;
  return RECERR::Ok;
}

bool kRecIsImgPalette(const CPage* page, IMAGEINDEX index) {
  const CImage* image = ImageOf(page, index);
  return image != nullptr && image->IsPalette();
}

RECERR kRecGetImgArea(int /*sid*/, const CPage* page, IMAGEINDEX index, const tagRECT* rect, CImage* area) {
  if (area == nullptr) return RECERR::InvalidParameter;
  const CImage* image = ImageOf(page, index);
  if (const RECERR status = CheckPixels(image); Failed(status)) return status;
  *area = rect != nullptr ? image->Cropped(*rect) : *image;
  // A rectangle that leaves no pixels ends up here, after `area` has been overwritten.
  return area->HasPixels() ? RECERR::Ok : RECERR::InvalidParameter;
}

RECERR ImgAskSlope(const CPage* page, int32_t* slope) {
  if (page == nullptr || slope == nullptr) return RECERR::InvalidParameter;
  *slope = 0;
  const CImage* image = page->GetImage(IMAGEINDEX::BlackWhite);
  // Without a black-and-white image there is nothing to measure, which counts as success with
  // slope 0.
  if (Failed(CheckPixels(image))) return RECERR::Ok;
  float correction = 0;  // degrees, clockwise
  float confidence = 0;
  // The sign flips because Leptonica gives the turn that would straighten the page: a correction
  // of -1 degree means a page turned clockwise, and -1000 * tan(-1°) rounds to 17.
  if (pixFindSkew(raster::ToPix(*image).get(), &correction, &confidence) == 0 && confidence >= kMinSkewConfidence) {
    *slope = static_cast<int32_t>(std::lround(-1000 * std::tan(correction * std::numbers::pi / 180)));
  }
  return RECERR::Ok;
}

RECERR ImgAskRotation(const CPage* page, IMG_ROTATE* rotation) {
  if (page == nullptr || rotation == nullptr) return RECERR::InvalidParameter;
  *rotation = IMG_ROTATE::None;  // pages are recognised as they lie
  return RECERR::Ok;
}
