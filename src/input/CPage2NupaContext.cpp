/*
 * Chooses the images that a conversion measures and describes the page by, and turns the letter
 * ends of the zones into ranges of the physical page.
 */
#include "input/CPage2NupaContext.h"

#include "zontak/CPage.h"

namespace {

const CImage& FirstImage(const CPage& page, std::initializer_list<IMAGEINDEX> preferences) {
  for (IMAGEINDEX index : preferences) {
    if (const CImage* image = page.GetImage(index)) return *image;
  }
  throw RECERR::ConversionFailed;
}

}  // namespace

// `resolution` reads `resImage`, so `resImage` must stay declared before it in the class.
CPage2NupaContext::CPage2NupaContext(CPage& page, int32_t appPageId)
    : page(page),
      appPageId(appPageId),
      resImage(FirstImage(page, {IMAGEINDEX::Recognition, IMAGEINDEX::BlackWhite, IMAGEINDEX::Current})),
      descImage(FirstImage(page, {IMAGEINDEX::Current, IMAGEINDEX::Recognition, IMAGEINDEX::BlackWhite})),
      resolution{resImage.dpiX, resImage.dpiY},
      zoneLetterEnds(page.OCRZoneCount()) {}

// With ends of 2, 2 and 3 and a base of 5, zone 1 gives 7 to 7, which is empty, and zone 2 gives 7
// to 8. `zone` must be a valid index.
_LS_COUNTRANGE CPage2NupaContext::ZoneLetters(int zone) const {
  return {letterBase + (zone == 0 ? 0 : zoneLetterEnds[zone - 1]), letterBase + zoneLetterEnds[zone]};
}
