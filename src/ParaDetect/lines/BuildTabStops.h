#pragma once

#include "Util/NodeType.h"

// Turns into tabs the gap behind a bullet, the leader spaces and the gaps far wider than the line's others, and adds a
// stop for each, at its place on the page. The line's gaps must have been measured.
void BuildTabStops(NupaLTextLine& line);
