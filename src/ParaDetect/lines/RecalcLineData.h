#pragma once

#include "Util/NodeType.h"

// Measures a line that was put together from stored text: the letters of its range, then its geometry, the room beside
// it and its tab stops.
void RecalcLineData(NupaLTextLine& line);
