// Wraps a frame in a column, with the rule lines and frames right above and below it, into larger frames.
#pragma once

#include "Nupa/base/Ref.h"

void ExtendFrameInColumn(NupaLColumn& column);
