// Changing the images of a page, and keeping them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Result.h"
#include "zontak/CPage.h"

// Every image that shows the page's text. A thumbnail can be made anew.
inline constexpr IMAGEINDEX kFullSizeImages[] = {IMAGEINDEX::Current, IMAGEINDEX::BlackWhite, IMAGEINDEX::Original,
                                                 IMAGEINDEX::Recognition};

// Leaves out what lies off the image, and fails for an image without pixels.
ZONTAK_API RECERR ImgPutArea(CPage* page, IMAGEINDEX index, tagPOINT position, const CImage& area);

// The images of a page without loss; empty when it has no pixels. Throws a RECERR when they cannot be encoded.
ZONTAK_API std::string PackPageImages(const CPage& page);
// A page with those images; null when the bytes are damaged.
ZONTAK_API std::shared_ptr<CPage> UnpackPageImages(std::string_view bytes);
