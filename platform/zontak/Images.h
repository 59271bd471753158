// Loading, saving and examining page images. An area of an image is an image of its own, in the one pixel format that
// CImage describes, so there is no format to set and no buffer to free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Result.h"
#include "zontak/CPage.h"

// What kRecLoadImgFU8 makes of the file's colours.
enum class IMG_CONVERSION { BlackWhite = 0, Grey = 1, AsStored = 2 };

enum class IMF_FORMAT { TiffG4 = 5, Jpeg = 15, Png = 22 };

// How an image was turned before it was recognised; the last four are mirrored too.
enum class IMG_ROTATE {
  Auto = 0,
  None = 1,
  Right = 2,
  Down = 3,
  Left = 4,
  Flipped = 129,
  RightFlipped = 130,
  DownFlipped = 131,
  LeftFlipped = 132,
};

ZONTAK_API RECERR kRecSetImgConvMode(int sid, IMG_CONVERSION mode);

// Loads one page, counted from 0, of a PNG, TIFF or JPEG file. The caller frees it with kRecFreeImg.
ZONTAK_API RECERR kRecLoadImgFU8(int sid, const std::string& path, CPage** page, int pageNumber = 0);
ZONTAK_API RECERR kRecGetImgFilePageCount(const std::string& path, int* count);
ZONTAK_API RECERR kRecFreeImg(CPage* page);
ZONTAK_API RECERR kRecSaveImgFW(int sid, std::u16string_view path, IMF_FORMAT format, const CPage* page,
                                IMAGEINDEX index = IMAGEINDEX::Current);

ZONTAK_API RECERR kRecGetImgInfo(int sid, const CPage* page, IMAGEINDEX index, IMG_INFO* info);
ZONTAK_API bool kRecIsImgPalette(const CPage* page, IMAGEINDEX index);

// Copies `rect` of an image, or all of it when that is null. Fails for an image without pixels.
ZONTAK_API RECERR kRecGetImgArea(int sid, const CPage* page, IMAGEINDEX index, const tagRECT* rect, CImage* area);

// A new page that holds an image of `page` in another depth. The caller frees it with kRecFreeImg.

// The skew in thousandths: positive when the page is turned clockwise, so that upper lines lie further right.
// 0 when it cannot be measured.
ZONTAK_API RECERR ImgAskSlope(const CPage* page, int32_t* slope);
ZONTAK_API RECERR ImgAskRotation(const CPage* page, IMG_ROTATE* rotation);
