// Joins a frame in a column with the neighbour that reaches into it.
#pragma once

#include "Nupa/base/Ref.h"

void ExtendFrameInColumn(NupaLColumn& column);
