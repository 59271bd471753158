// The builder's view of the lines of one zone or cell. Private to the library.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "zontak/Typesetting.h"

namespace ocr {

struct TextBlock {
  std::vector<Line>& lines;  // none is empty, nor is any of their words
  ZONETYPE type;
  tagRECT box;
  int16_t language;
  uint16_t zone;
  uint16_t cell;
  bool isCell;
  double pixelsPerPoint;  // across the lines

  LineFrame Frame() const { return LineFrame(type); }
};

// The lower of the middle two; there must be a value.
inline double Median(std::vector<double> values) {
  const auto middle = values.begin() + (std::ssize(values) - 1) / 2;
  std::ranges::nth_element(values, middle);
  return *middle;
}

// Marks drop capitals, gives every word a steady point size, and returns the family whose glyphs best fit the words
// that name no installed font. A word that came with its size is given that name, because the formatter keeps a size
// only with such a name.
std::string_view SettleFonts(std::span<const TextBlock> blocks, bool exactSizes);

// Appends the block's letters to those of the page, whose image has the given bounds.
void AddLetters(const TextBlock& block, std::string_view standInFamily, const tagRECT& page, CLetterCont& letters);

}  // namespace ocr
