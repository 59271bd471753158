// What the stages of one page conversion share.
#pragma once

#include <map>
#include <vector>

#include "Nupa/base/Ref.h"
#include "input/PFontContext.h"
#include "input/PixelScale.h"

class CImage;
class CPage;

struct CPage2NupaContext {
  // Throws `RECERR::ConversionFailed` for a page without any image.
  CPage2NupaContext(CPage& page, int32_t appPageId);

  // Where an OCR zone's letters are in the physical page.
  _LS_COUNTRANGE ZoneLetters(int zone) const;

  CPage& page;
  int32_t appPageId;
  const CImage& resImage;   // its size and resolution define the page's geometry
  const CImage& descImage;  // describes the image node when there is an application page id
  PixelScale resolution;

  Ref<NupaPageHeader> pageHeader;
  Ref<NupaPhysPage> physPage;
  Ref<NupaPImage> imageNode;
  PFontContext fonts;

  std::vector<int32_t> zoneLetterEnds;    // by OCR zone: one past its last recognised letter
  int32_t letterBase = 0;                 // the letters that the form zones so far have put in between
  std::map<int, int32_t> zoneLetterKind;  // by OCR zone: the first kind of print among its letters
};
