#pragma once

#include "search/RedactItems.h"
#include "search/RedactionJournal.h"

// Blacks the words out in all the pixels of a stored image: one rectangle for each group, as thick as its line. An
// image without pixels is no failure. The image is read only for words, and once read it loses its thumbnail. Throws a
// RECERR.
void FillImage(LS_OBJID image, const std::vector<RedactItem>& words, const LetterArray& letters,
               RedactionJournal& journal);
