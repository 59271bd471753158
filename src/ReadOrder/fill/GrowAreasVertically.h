// Closes the gaps between the nodes of each column: each takes what it asks for below it, and the rest above it.
#pragma once

#include "ReadOrder/fill/FrameFilling.h"

// The index keeps the shapes from before the pass, and the growth limits are measured with those.
void GrowAreasVertically(FrameFilling& filling);
