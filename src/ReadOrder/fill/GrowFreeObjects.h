// Grows the plain objects that stand clear of a frame's columns: to the edges of the page's columns and of their
// multi-column, or else by what they ask for.
#pragma once

#include "ReadOrder/fill/FrameFilling.h"
#include "ReadOrder/grow/ColumnLayouts.h"

// In a box frame they also close small gaps to its edges.
void GrowFreeObjects(FrameFilling& filling, const ColumnLayouts& layouts, bool isBoxFrame);
