// Mends page relations that disagree with the rest of their chain, and settles those that contradict each other.
#pragma once

#include "DFormat/headerfooter/detect/HFSimEngine.h"

// Shortens the lists to what their pages have in common with the representative's.
void FixToRepresentative(HFPageRelation& relation, const HFPageRelation& representative);

// Fills one of the relation's lists with all paragraphs in the outer third of its page, which become candidates, and
// evaluates the relation again. True when it is valid then.
bool FixRelation(HFPageRelation& relation, DF_HeaderFooter& page, HFParaListExt& list);
// Does that for both pages, the first against the representative.
bool FixFromRepresentative(HFPageRelation& relation, const HFPageRelation& representative);

bool SameParaTexts(const HFItemList& a, const HFItemList& b);
// Of two chosen relations that share a page but disagree about it, the one with the lower score becomes invalid.
void ResolveNonMatches(const HFSideRelations& side);
