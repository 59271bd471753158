// Settles the left and right edges of a frame's columns, in the order of these passes. An edge that a pass has marked
// as snapped is left alone by the later ones, and each column that changes is recorded for the others to line up with.
#pragma once

#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/grow/ColumnLayouts.h"

// Where there are several columns: lines each up with the layouts, then grows the sides that are still open.
void ConsolidateMultiColumns(ColumnLayouts& layouts, const NupaLFramed& frame);
// Widens any column to the edges or the width of a layout.
void WidenColumnsToLayouts(ColumnLayouts& layouts, const NupaLFramed& frame);
// For a box frame: a single column fills it. This pass moves snapped edges too, and records nothing.
void GrowSingleColumnsToFrame(const NupaLFramed& frame);
// Grows what is still open by what it asks for; a single column in the middle of the frame grows to the frame's edges.
void GrowOpenColumnSides(ColumnLayouts& layouts, const NupaLFramed& frame);
