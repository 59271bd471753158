// The kernel's settings that other libraries read.
#pragma once

#include "dibrel/Api.h"
#include "dibrel/Settings.h"

enum class ProcessingMode {
  Normal = 0,
  WordProcessor = 1,  // the page came from a word processor: line spacing is in half lines, footnotes are expected
};

extern ZONTAK_API CEnumSetting sts_ProcessingMode;
// Field names in form files keep their spaces, which otherwise become underscores.
extern ZONTAK_API CBoolSetting sts_formEnableReadableLFRFieldNames;

inline bool IsWordProcessorMode() {
  return EnumGetVal(&sts_ProcessingMode) == static_cast<int>(ProcessingMode::WordProcessor);
}

// The character that is shown for a letter that could not be recognised.
ZONTAK_API char16_t kRecGetRejectionSymbol(int sid);
