// The library's life cycle and its library-wide settings.
#pragma once

#include <cstdint>

#include "dibrel/Api.h"
#include "dibrel/Result.h"
#include "dibrel/Settings.h"
#include "morvat/FormatterSetting.h"
#include "morvat/Progress.h"

// Call InitFormatter before anything else, and match every call with one of QuitFormatter. The first call loads
// "formatter.sts" from the data directory (kRecGetDataPathW) into the current settings collection. Both always succeed.
MORVAT_API RECERR InitFormatter();
MORVAT_API RECERR QuitFormatter();

// Lives as long as the library is loaded.
MORVAT_API GlobalFormatterSetting* GetGlobalFormatterSetting();

// What the document formatter does: the flags of "Formatter.df.mode".
enum DocFormatMode : uint32_t {
  DFM_Lite = 0,
  DFM_CharacterStyleConsolidation = 1,
  DFM_ParagraphStyleConsolidation = 2,
  DFM_StyleConsolidation = 3,
  DFM_HeaderFooter = 4,
  DFM_CrossrefFind = 8,
  DFM_MarginConsolidation = 16,
  DFM_HeadingConsolidation = 32,
  DFM_Essay = 47,  // all of the above but the margins
  DFM_Full = 255,
};

extern MORVAT_API CEnumSetting* const sts_formatterDFMode;       // "Formatter.df.mode"
extern MORVAT_API CBoolSetting sts_formatterCrossrefFind;        // "Formatter.pf.crossrefFind"
extern MORVAT_API CBoolSetting sts_DFNonincrementalModeEnabled;  // "Formatter.df.nonincrementalMode"
extern MORVAT_API CBoolSetting sts_formatterDFHDEnabled;         // "Formatter.df.headingDetectionEnabled"

// The steps in which the style finders measure formats when they compare them.
struct TDefaultValues {
  enum Mask : uint32_t {
    kIndent = 0x01,
    kSpace = 0x02,
    kLineSpacing = 0x04,
    kDropCap = 0x08,
    kFontSize = 0x10,
    kCharSpacing = 0x20,
    kAll = 0x3f,
  };

  uint32_t validMask = kAll;
  int32_t indentUnit = 36;
  int32_t spaceUnit = 36;
  int32_t lineSpacingUnit = 12;
  int32_t dropCapUnit = 12;
  int32_t fontSizeUnit = 50;
  int32_t charSpacingUnit = 5;
};
static_assert(sizeof(TDefaultValues) == 28);

// Takes the values that the mask selects, except those below 1. Call it before formatting begins.
MORVAT_API RECERR SetDefaultFormattingValues(TDefaultValues values);
