// Sorts out the frames that are as wide as the only column of a section. One that merely wraps a column of text is
// poured into the flow; one at either end of the column, or clear of the section, goes onto the page next to it.
#pragma once

#include "Nupa/base/Ref.h"

// The multi-column is a child of the page, and may be left empty.
void ConvertSingleColumnFrames(NupaLMultiColumn& multiColumn, NupaLColumn& column, NupaLogPage& page);
