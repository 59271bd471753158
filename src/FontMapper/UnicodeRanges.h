// The Unicode ranges that a font can declare in its OS/2 table.
#pragma once

#include <span>

struct UnicodeRange {
  int bit = 0;  // in ulUnicodeRange
  char16_t first = 0;
  char16_t last = 0;
};

std::span<const UnicodeRange> UnicodeRanges();

// Null for a code outside every range.
const UnicodeRange* FindUnicodeRange(char16_t code);
