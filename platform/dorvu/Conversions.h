// What the store knows about its codes and records without looking at any object.
#pragma once

#include <vector>

#include "dorvu/Types.h"

struct _LS_DIRECTIONATTRIBUTE {
  bool horizontal = true;
  bool reversed = false;  // lines start at the right, or at the bottom

  bool operator==(const _LS_DIRECTIONATTRIBUTE&) const = default;
};

// How lines of the direction run once their geometry is turned by `rotation`, an _LE_ROTATION. A direction that is
// not known counts as left to right.
DORVU_API _LS_DIRECTIONATTRIBUTE L_GetTextDirectionAttribute(_LE_TEXTDIRECTION direction,
                                                             int32_t rotation = L_ROT_NONE);

// Between the recogniser's zone types and the store's. `numbered` may be null.
DORVU_API RECERR L_ConvertOCRZoneType2DorvuZoneType(int32_t ocrType, bool numbered, _LE_ZONETYPE* type);
DORVU_API RECERR L_ConvertDorvuZoneType2OcrZoneType(_LE_ZONETYPE type, bool* numbered, int32_t* ocrType);

// Plain 10 point text, with every field set.
DORVU_API RECERR L_GetDefaultCharFormat(_LS_CHARACTERFORMAT* format);

// Spells a list marker and its separator, spread evenly over the marker's rectangle. The marker's own restart value,
// if it has one, goes before `number`.
DORVU_API RECERR L_Bullets2Letters(const _LS_BULLETS& bullets, std::vector<_LS_LETTER>* letters, int32_t number);
