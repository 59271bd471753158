// Splits the entries of the header/footer list whose pages do not belong together after all. A page that does not
// match the first page of its entry goes to the first new entry whose first page it matches, or starts one.
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// Small blocks may lie a little apart.
bool IsOverlapped(const tagRECT& a, const tagRECT& b);
// Whether two blocks sit in the same place on their pages, rather than in mirrored places.
bool CheckPosition(const tagRECT& rect1, _LS_SIZE size1, const tagRECT& rect2, _LS_SIZE size2, bool isHeader);

void SortByPosition(const CHeaderFooterConsolidation& consolidation, HFList& list);
// By the URLs and dates of the pages.
void SortByTokens(const CHeaderFooterConsolidation& consolidation, HFList& list);
