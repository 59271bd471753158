// Turns the pairs of pages that are alike into the entries of the header/footer list.
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// What the trace calls the chosen paragraphs and the numbers of the two pages of a pair.
struct HFGroupingTitles {
  std::array<std::string_view, 2> headers;
  std::array<std::string_view, 2> footers;
  std::array<std::string_view, 2> numbers;
  bool numbersEndLine;
};

HFPageEntry MakePageEntry(DF_HeaderFooter& record, bool isHeader);

// Appends an entry for each group of pages that true pairs connect.
void GroupRelations(CHeaderFooterConsolidation& consolidation, HFList& list, bool isHeader,
                    const HFGroupingTitles& titles);
