// Dissolves or wraps the columns that column detection left outside the column lists.
#pragma once

#include "Nupa/base/Ref.h"

void RemoveFrameColumn(const Ref<NupaLFramed>& frame);
