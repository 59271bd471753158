// The letters of a stored page's paragraphs that the range of their zone does not name.
#pragma once

#include <vector>

#include "FontMapper/ZoneLetters.h"

class NupaPageHeader;

// For each paragraph of a text area whose letters reach outside the range of the area's zone: the paragraph's letters
// with that zone, so that font mapping sets the letters that no zone names in it. None for a page that was not
// formatted before.
std::vector<ZoneLetters> ParagraphLettersBeyondTheirZone(const NupaPageHeader& page);
