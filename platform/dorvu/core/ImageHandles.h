// How an image object comes by its kernel page.
#pragma once

#include "dorvu/Image.h"

namespace dorvu {

L_IMAGELOADER ExchangeImageLoader(L_IMAGELOADER loader);

// Counts as an open of the image. Null and NoImage if there is no kernel page and none can be loaded.
RECERR LendKernelPage(LS_OBJID id, CPage** page);

}  // namespace dorvu
