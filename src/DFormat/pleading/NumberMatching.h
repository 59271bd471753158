// Lays the line numbers of a page beside those of the best page of its cluster.
#pragma once

#include <map>
#include <string>

#include "DFormat/pleading/CPleadingNumPgInfo.h"

struct NumberColumn {
  const NumberParas& paras;  // from the top down
  tagPOINT delta;            // the page's displacement
};

// A text that other pages have where the best page has another.
struct TextVariant {
  uint32_t count = 0;
  LS_OBJID paraId;  // one that has the text
};

// Both by the local id of the best page's paragraph.
using TextVariantCounts = std::map<uint32_t, std::map<std::u16string, TextVariant>>;
using TextVariants = std::map<uint32_t, TextVariant>;

struct NumberOffsets {
  std::vector<int32_t> dx;
  std::vector<int32_t> dy;
};

// From the top down.
NumberParas SortNumberParas(NumberParas paras);

// One for each number that both have.
NumberOffsets CollectOffsets(const NumberColumn& page, const NumberColumn& best);

// Numbers whose heights differ by more than the tolerance are not compared, unless it is 0.
void CollectTextVariants(const NumberColumn& page, const NumberColumn& best, int32_t tolerance,
                         TextVariantCounts& variants);
