// Builds the columns of a band without changing the order of its children.
#pragma once

#include "Nupa/base/Ref.h"

// The heaviest run of children that stand side by side gives the columns; the others are read before or after them.
void JoinColumnsInFrameReduced(NupaLMultiColumn& multiColumn);
