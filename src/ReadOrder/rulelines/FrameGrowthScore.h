// Rates one step by which a frame would grow, from the objects that it would newly cover.
#pragma once

#include "Nupa/base/NupaNode.h"

// At most 100. Small, near, wordless and decorated objects score high; body text and far objects low.
int32_t ScoreFrameGrowth(const NupaShape& present, const NupaShape& trial, const NodeList& newObjects);
