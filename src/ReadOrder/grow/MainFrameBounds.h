// The box of the main frame before and after growing. One that can be seen keeps its box throughout.
#pragma once

#include "Nupa/base/NupaNode.h"

// Sets the growth limit around what the content asks for, and the content margins that reach out to it.
void SetMainFrameGrowLimit(NupaLFramed& frame, _LS_SIZE pageSize);

// The frame becomes the box of its content; what lay on an edge that moves outwards goes with it.
void FitMainFrameToContent(NupaLFramed& frame);
