#pragma once

#include "search/RedactItems.h"

class FontInfoCache;

// In the store, each word becomes a random number of bars that fill its width; they and the gaps turn black on black.
// The items and `letters` show the page as it was. Throws a RECERR.
void ReplaceByBars(LS_OBJID page, const RedactItems& items, const LetterArray& letters, FontInfoCache& fonts);
