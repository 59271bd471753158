// The image of a page: where it came from, and the kernel page that holds its pixels. The store's file keeps those
// pixels as they are when it is written, so that what was redacted in them stays redacted.
#pragma once

#include <functional>
#include <memory>

#include "dorvu/Types.h"

class CPage;

// Reads a page of an image file; gives null if it cannot.
using L_IMAGELOADER = std::function<std::shared_ptr<CPage>(const char16_t* path, int32_t pageNumber)>;

// Returns the loader that was installed before. Without one, only attached kernel pages can be had.
DORVU_API L_IMAGELOADER L_SetImageLoader(L_IMAGELOADER loader);

DORVU_API RECERR L_PIOpenImage(LS_OBJID id);
DORVU_API RECERR L_PICloseImage(LS_OBJID id);

DORVU_API RECERR L_PIGetFileImage(LS_OBJID id, const char16_t** path, int32_t* pageNumber);
DORVU_API RECERR L_PISetFileImage(LS_OBJID id, const char16_t* path, int32_t pageNumber);
DORVU_API RECERR L_PIGetAppPageId(LS_OBJID id, int32_t* appPageId);
DORVU_API RECERR L_PISetAppPageId(LS_OBJID id, int32_t appPageId);
DORVU_API RECERR L_PIGetImgInfo(LS_OBJID id, _LS_IMGINFO* info);
DORVU_API RECERR L_PISetImgInfo(LS_OBJID id, const _LS_IMGINFO& info);

// Keeps a packed copy of the page's images in place of any kernel page.
DORVU_API RECERR L_PIKeepPixels(LS_OBJID id, const CPage& page);

// The kernel page is the attached one, or is loaded on first use. It lives as long as the image object does.
DORVU_API RECERR L_PIAttachHImg(LS_OBJID id, std::shared_ptr<CPage> page);
// Loads nothing: null while there is no kernel page.
DORVU_API RECERR L_PIGetAttachedHImg(LS_OBJID id, std::shared_ptr<CPage>* page);
DORVU_API RECERR L_PIGetHImg(LS_OBJID id, CPage** page);
DORVU_API RECERR L_PIReleaseHImg(LS_OBJID id);
DORVU_API RECERR L_PIGetOCRHImg(LS_OBJID id, CPage** page);
DORVU_API RECERR L_PIReleaseOCRHImg(LS_OBJID id);
