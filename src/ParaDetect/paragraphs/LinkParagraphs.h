#pragma once

#include "Nupa/layout/NupaLArea.h"
#include "Util/NodeType.h"

// Links the paragraphs that run on from one column into the next, in all the multi-columns of the container.
void LinkParagraphs(NupaNode& container);
// Links the two when the second continues the first, which then ends with a word separator.
void LinkContinuedPara(NupaLPara& previous, NupaLPara& next);
// An edit that makes an area anew formats it alone, with no column beside it. The paragraph that ends with the letter
// that ended one going on in another column before the edit goes on there again, with the seam that linking gives it.
void LinkOnAsBefore(const NodeList& areas, const NupaLArea::GoesOn& goesOn);
// Ends with a soft line break the lines whose tabs would not survive being set again as running text.
void MarkTabLineBreaks(NupaLArea& area);
