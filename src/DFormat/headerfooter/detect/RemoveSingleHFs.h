#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

// Erases the entries of a single page. Other entries of the same side lose that page too, and a neighbour of it with
// which they begin or end; this is repeated while it changes them.
void RemoveSingleHFs(const CHeaderFooterConsolidation& consolidation, HFList& list);

// For an entry that is about to be erased: its pages no longer have chosen paragraphs on its side.
void ReleaseChosenParas(const CHeaderFooterConsolidation& consolidation, const HFListEntry& entry,
                        const char* operation);
