// The letters of a stored page's paragraphs that no zone or cell names.
#pragma once

#include <vector>

#include "FontMapper/ZoneLetters.h"

class NupaPageHeader;

// For each paragraph of a text area, each stretch of its letters that the range of no zone or cell names, with the
// zone of the paragraph's area: font mapping sets those letters in it, and paragraph detection puts their lines where
// the stored page read them.
std::vector<ZoneLetters> ParagraphLettersBeyondTheirZone(const NupaPageHeader& page);
