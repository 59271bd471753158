// The font names and sizes that the library keeps for its host. Font mapping does not read them: its candidates come
// from the settings "Formatter.pf.fm.fontList*". Call these from one thread at a time.
#pragma once

#include "dibrel/Api.h"

MORVAT_API const char16_t* RecommendedFonts();
MORVAT_API const char16_t* RecommendedFormFonts();

// Two lists of names. A null name is ignored.
MORVAT_API void AddFontMapFontName(const char16_t* name);
MORVAT_API void ClearAllFontMapFontNames();
MORVAT_API void AddFormFontMapFontName(const char16_t* name);
MORVAT_API void ClearAllFormFontMapFontNames();

// With a non-zero argument the default size in twips; otherwise what was set last, at first 12.
MORVAT_API int GetFormFontSize(int defaultSize);
MORVAT_API int SetFormFontSize(int size);

// The library holds no collection of fonts: its size is 0, and clearing it does nothing.
MORVAT_API int GetFontCollectionSize();
MORVAT_API void ClearFontCollection();

// The setting "formatter.pf.rod.usePdfFont". Only 1 turns it on; the new value is returned.
MORVAT_API int SetUsePDFFonts(int use);
MORVAT_API bool GetUsePDFFonts();
