// Makes a table of an area beside the columns and the text around it, where they form a block apart in one column.
#pragma once

#include "Nupa/layout/NupaLMultiColumn.h"

class CROD;

// The entry at the position, which is in the frame's `m_multiColumns`, stays.
void AnalyseNonFlowingFrames(CROD& rod, const Ref<NupaLFramed>& frame, MultiColumnList::iterator position);
