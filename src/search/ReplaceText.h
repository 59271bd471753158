#pragma once

#include "search/RedactItems.h"

class FontInfoCache;

// Gives each word a random number of bars, from half its length to one and a half times so that they do not tell it,
// and the spacing that makes them fill the word's width.
void ChooseReplacementLengths(std::vector<RedactItem>& words, FontInfoCache& fonts);

// In the store, each word becomes its bars; they and the gaps turn black on black. The items and `letters` show the
// page as it was. Throws a RECERR.
void ReplaceText(LS_OBJID page, const RedactItems& items, const LetterArray& letters);
