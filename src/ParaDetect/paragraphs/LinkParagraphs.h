#pragma once

#include "Util/NodeType.h"

// Links the paragraphs that run on from one column into the next, in all the multi-columns of the container.
void LinkParagraphs(NupaNode& container);
// Links the two when the second continues the first, which then ends with a word separator.
void LinkContinuedPara(NupaLPara& previous, NupaLPara& next);
// Ends with a soft line break the lines whose tabs would not survive being set again as running text.
void MarkTabLineBreaks(NupaLArea& area);
