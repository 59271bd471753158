#pragma once

#include "Util/NodeType.h"

// Gives every paragraph a line spacing from its baselines, snapped to the area's own when that is near, and recounts
// its lines.
void SetParaLineSpacing(NupaLArea& area);
