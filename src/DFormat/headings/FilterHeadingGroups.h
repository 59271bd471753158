#pragma once

#include "DFormat/headings/CHDPageInfo.h"
#include "DFormat/headings/LevelChecks.h"

// Judges each level of the sorted headings as a whole, and takes implausible numbers away. The second pass also marks
// the title, and removes the headings that failed and the unnumbered ones that lie too deep for the document's size.
void FilterHeadingGroups(HeadingList& headings, const HDPageMap& pages, bool secondPass, const BodyTextLook& body);
