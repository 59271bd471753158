#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// Whether the two pages carry the same header, or footer. The answer is kept in the side's relation map, and a page
// that has no chosen paragraphs yet gets those that matched.
bool PSimilar(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& page1, DF_HeaderFooter& page2, bool isHeader);
