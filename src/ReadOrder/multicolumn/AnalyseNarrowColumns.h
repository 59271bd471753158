// Gives up columns that are narrow compared with the gaps between them.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// They become one column, or a frame. Where that would overlap an object, the multi-column dissolves into its parent.
void AnalyseNarrowColumns(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn);
