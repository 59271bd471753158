/*
 * Fills an image record's kernel page on demand and lends it out: from the packed pixels if there
 * are any, else from the one loader shared by all images.
 */
#include "dorvu/core/ImageHandles.h"

#include <utility>

#include "dorvu/core/Objects.h"
#include "dorvu/records/Image.h"
#include "zontak/ImageEditing.h"

namespace dorvu {
namespace {

L_IMAGELOADER g_loader;

}  // namespace

void ImageRecord::PackPixels() {
  if (kernelPage) packedPixels = PackPageImages(*kernelPage);
}

L_IMAGELOADER ExchangeImageLoader(L_IMAGELOADER loader) {
  const std::lock_guard lock(StoreMutex());
  return std::exchange(g_loader, std::move(loader));
}

RECERR LendKernelPage(LS_OBJID id, CPage** page) {
  if (!page) return Noted(RECERR::InvalidArgument);
  *page = nullptr;
  return With<ImageRecord>(id, [&](ImageRecord& image) {
    if (!image.kernelPage && !image.packedPixels.empty()) {
      image.kernelPage = UnpackPageImages(image.packedPixels);
      // Pixels that do not unpack end the call here, so the loader is not tried in their place.
      if (!image.kernelPage) return RECERR::BadImage;
    }
    if (!image.kernelPage && g_loader && !image.path.empty()) {
      image.kernelPage = g_loader(image.path.c_str(), image.pageNumber);
    }
    if (!image.kernelPage) return RECERR::NoImage;
    // Counted only once there is a page, so a failed call needs no Close.
    ++image.openCount;
    *page = image.kernelPage.get();
    return RECERR::Ok;
  });
}

}  // namespace dorvu
