// Candidates of several lines are compared line by line, because only some of the lines may repeat. Each line becomes a
// record of its own, with the paragraph's id and its text line as the second id; afterwards the lines are gathered
// again.
#pragma once

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"
#include "DFormat/headerfooter/detect/HFSplitRecord.h"

// The first line takes the paragraph's place and the others go to the end. Rebuilds the stored text lines of every
// candidate, acts only in the first iteration, and reports its own failures.
void SplitParas(CHeaderFooterConsolidation& consolidation, DFParaInfoMap& store);

// Moves the lines out of all stores, into one record for each paragraph and there in the order of the text. Only the
// candidate store's copy of a chosen line stays, and a candidate of which no line was chosen is whole again.
void MoveOutAllSplitParas(CHeaderFooterConsolidation& consolidation, HFSplitList& splitList);

// Adds the rectangles, the text and the range.
void MergeParaInfo(DFParaInfo& target, const DFParaInfo& source);
