// What the formatter relies on in a recognised page, whatever its source, and the page in readable form.
#pragma once

#include <string>
#include <vector>

#include "zontak/CPage.h"

// Empty for a sound page.
std::vector<std::string> BrokenRules(const CPage& page);

// The text of each zone, with "/" after each line and "|" after each cell.
std::vector<std::string> ZoneTexts(const CPage& page);

// The first letter of the first place where the page has this text.
const LETTER& LetterAt(const CPage& page, std::u16string_view text);
