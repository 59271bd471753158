// Dissolves the page's own frames that cannot be seen. A few words in a much larger frame keep their frame, so that
// they stay where they stand.
#pragma once

#include "Nupa/base/Ref.h"

void RemoveNeedlessFrames(NupaLogPage& page);
