// Dissolves the former columns in a multi-column's frame list, cutting their content apart at large gaps.
#pragma once

#include "Nupa/base/Ref.h"

void AnalyseFrameColumns(NupaLMultiColumn& multiColumn);
