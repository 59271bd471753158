// Recognising a page image. The recogniser itself is a hook that the host installs.
#pragma once

#include <cstdint>
#include <functional>

#include "dibrel/Api.h"
#include "dibrel/Result.h"
#include "zontak/CPage.h"

namespace ocr {

struct PageContent;

enum class Scope {
  Page,   // find the zones and rule lines too
  Block,  // the image is one block of horizontal text
};

// Reads the text of an image with pixels, in the image's own coordinates.
using Recogniser = std::function<RECERR(const CImage& image, Scope scope, PageContent& content)>;

// For the whole process; an empty one removes it.
ZONTAK_API void SetRecogniser(Recogniser recogniser);

}  // namespace ocr

// Recognises the page's user zones, or without any the whole page; what an Ignore zone covers is left out either way.
// The recognised zones keep the values of their user zones. Fails with ModuleMissing when no recogniser is installed
// and with NoPixels for a page without them, and then leaves the page as it was.
ZONTAK_API RECERR kRecRecognizeU8(int sid, CPage* page);

// Told the percentage of a recognition that is done: at its start, and after each zone.
using ProgressMonitor = std::function<void(int32_t percent)>;
// For the recognitions under that settings collection; an empty one removes it.
ZONTAK_API RECERR kRecSetCBProgMon(int sid, ProgressMonitor monitor);

// What the pages recognised from now on say of their layout; see CPage::GetPageDescriptor.
ZONTAK_API RECERR kRecSetPageDescription(int sid, uint32_t description);

// Whether recognition is to keep the colours of text and background: 0 for no. The recognisers so far find none.
ZONTAK_API RECERR kRecSetRetainColor(int sid, int32_t mode);

// The user zones. All the images of a page share one system of coordinates. Position -1 means "last".
ZONTAK_API RECERR kRecInsertZone(CPage* page, const ZONE& zone, int position = -1);
ZONTAK_API RECERR kRecAddZoneRect(CPage* page, const tagRECT& rect, int position = -1);
ZONTAK_API RECERR kRecGetZoneCount(const CPage* page, int* count);
// Removes the recognised zones and their letters too.
ZONTAK_API RECERR kRecDeleteAllZones(CPage* page);
