// Moves the columns that look like self-contained blocks, not like running text, to their multi-column's frame list.
#pragma once

#include "Nupa/base/Ref.h"

void AnalyseMultiColumns(NupaLMultiColumn& multiColumn);
