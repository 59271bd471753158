// Takes the width that carries the most text as the real column width, and drops the columns that do not go with it.
#pragma once

#include "Nupa/base/Ref.h"

void ConsolidateMultiColumns2(NupaLMultiColumn& multiColumn);
