// Whether the candidates of one level behave like headings. Both checks also demote the members that do not.
#pragma once

#include "DFormat/headings/CHDParaInfo.h"

struct BodyTextLook {
  int32_t size = 0;      // the median
  int32_t nearSize = 0;  // up to here a size hardly stands out
  int32_t farSize = 0;   // above this the size alone makes a heading
  uint32_t color = L_C_Black;
};

// The numbers count up. Less proof is needed for a big font.
bool CheckNumbering(HeadingList group, int32_t nearSize, bool bigFont);

// The group is more than ordinary text. `pages` is the number of pages that it lies on.
bool CheckOrdinary(const HeadingList& group, const BodyTextLook& body, int32_t maxLevel, int32_t pages);

// Without blanks, line ends and the punctuation of numbers.
std::size_t CountSignificant(std::u16string_view text);
