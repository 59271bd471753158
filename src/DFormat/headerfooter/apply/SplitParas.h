// Cuts in two the paragraphs of which only some lines are header or footer text. The paragraph keeps those lines, and a
// copy beside it takes the others.
#pragma once

#include "DFormat/headerfooter/detect/HFSplitRecord.h"

class CDocFormatter;

// Files the header or footer part of each in its page's candidates, or the whole paragraph where it is not split, in
// the place of its lines. The new paragraphs are filed there too, as header or footer text, so that the layout step
// moves them out into the body.
// A failure is reported and leaves the other paragraphs to be split.
void CreateSplitParaList(CDocFormatter& formatter, HFSplitList& splits);
// Makes body text of the new paragraphs' records.
void CleanupSplitParaList(const HFSplitList& splits);
