// How often, and how large, each character of one logical font stands on the page.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Util/NodeType.h"

class FontInfo;
class LetterArray;

// Sums over the occurrences, in twips; the width is taken along the line.
struct CharUsage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t count = 0;
};

// Only characters that have a width, each once, by rising code.
using CharUsageTable = std::vector<std::pair<char16_t, CharUsage>>;

// Also marks the physical font as condensed when many of its letters overlap.
CharUsageTable CollectCharStatistics(NupaLFont& font, const LetterArray& letters);

// The occurrences of the characters that the face cannot show; all of them without a face.
int32_t CountMissingGlyphs(const CharUsageTable& usage, const FontInfo* face);
