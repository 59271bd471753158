#include "dorvu/Image.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/ImageHandles.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Image.h"
#include "zontak/ImageEditing.h"

using namespace dorvu;

RECERR L_PIOpenImage(LS_OBJID id) { return Open(id, L_OT_PIMAGE); }
RECERR L_PICloseImage(LS_OBJID id) { return Close(id, L_OT_PIMAGE); }

RECERR L_PIGetFileImage(LS_OBJID id, const char16_t** path, int32_t* pageNumber) {
  return Get(id, &ImageRecord::path, path, &ImageRecord::pageNumber, pageNumber);
}
RECERR L_PISetFileImage(LS_OBJID id, const char16_t* path, int32_t pageNumber) {
  return Set(id, &ImageRecord::path, path, &ImageRecord::pageNumber, pageNumber);
}
RECERR L_PIGetAppPageId(LS_OBJID id, int32_t* appPageId) { return Get(id, &ImageRecord::appPageId, appPageId); }
RECERR L_PISetAppPageId(LS_OBJID id, int32_t appPageId) { return Set(id, &ImageRecord::appPageId, appPageId); }
RECERR L_PIGetImgInfo(LS_OBJID id, _LS_IMGINFO* info) { return Get(id, &ImageRecord::info, info); }
RECERR L_PISetImgInfo(LS_OBJID id, const _LS_IMGINFO& info) { return Set(id, &ImageRecord::info, info); }

RECERR L_PIKeepPixels(LS_OBJID id, const CPage& page) {
  return With<ImageRecord>(id, [&](ImageRecord& image) {
    image.packedPixels = PackPageImages(page);
    image.kernelPage.reset();
    return RECERR::Ok;
  });
}

RECERR L_PIAttachHImg(LS_OBJID id, std::shared_ptr<CPage> page) { return Set(id, &ImageRecord::kernelPage, page); }
RECERR L_PIGetAttachedHImg(LS_OBJID id, std::shared_ptr<CPage>* page) {
  return Get(id, &ImageRecord::kernelPage, page);
}
RECERR L_PIGetHImg(LS_OBJID id, CPage** page) { return LendKernelPage(id, page); }
RECERR L_PIReleaseHImg(LS_OBJID id) { return Close(id, L_OT_PIMAGE); }
RECERR L_PIGetOCRHImg(LS_OBJID id, CPage** page) { return LendKernelPage(id, page); }
RECERR L_PIReleaseOCRHImg(LS_OBJID id) { return Close(id, L_OT_PIMAGE); }
L_IMAGELOADER L_SetImageLoader(L_IMAGELOADER loader) { return ExchangeImageLoader(std::move(loader)); }
