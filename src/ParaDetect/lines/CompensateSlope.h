#pragma once

#include "Util/NodeType.h"

// Moves the ends of the area's lines so that edges which a skewed image lets drift line up again. The slope is the
// sideways shift in thousandths of the height. Nothing moves when one line has no room for it.
void CompensateSlope(NupaLArea& area, int32_t slope);
