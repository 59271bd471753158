// Lets the only child of a frame, an area, take the frame's place and looks.
#pragma once

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"

class CellGrid;

// Nothing changes when the frame holds anything else, when both can be seen, or when there is no place for the area.
// The page's own frame stays, and gets a column for the area.
void ReplaceFrameByArea(const Ref<NupaLFramed>& frame);

// Draws the border on the outer lines of the grid.
void ApplyFrameBordersToGrid(CellGrid& grid, _LS_BORDER border);
