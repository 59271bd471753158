// The two ways to fill an empty header/footer list; the setting "newComp" chooses.
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// Pairwise: a page keeps the first paragraphs that match those of a neighbour. Entries of one page stay.
void Compute(CHeaderFooterConsolidation& consolidation, HFList& list);

// Iterative: long chains of similar pages decide. Runs once more when pages have conflicting numbers.
void Compute2(CHeaderFooterConsolidation& consolidation, HFList& list);
