// The steps expect text that runs from left to right, so other text is turned or mirrored for them, and back
// afterwards.
#pragma once

#include "ParaDetect/CellAreas.h"

void TurnTextLeftToRight(NupaLogPage& page, const NodeList& areas);
// `cellContent` was turned within areas that are gone by now.
void TurnTextBack(NupaLogPage& page, const NodeList& areas, const std::vector<DirectedNode>& cellContent);
