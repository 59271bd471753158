// Dissolves the containers of the page that a word processor has no use for. What remains are sections of plain
// columns, and flat frames and single objects between them. The side lists are out of date afterwards.
#pragma once

#include "Nupa/base/Ref.h"

// A header or footer multi-column is replaced, also in the list that has it, by its text areas.
void ConvertLayoutToWordLike(NupaLogPage& page, NodeList& headers, NodeList& footers);
