// Moves the objects of a multi-column that really belong to the running text into its columns.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The multi-column stays listed in its frame.
void AnalyseNonFlowingObjects(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn);
