// Examines the frames in a multi-column against its columns and its neighbours.
#pragma once

#include "Nupa/layout/NupaLMultiColumn.h"

class CROD;

// The entry at the position, which is in the frame's `m_multiColumns`, stays.
void AnalyseNonFlowingFrames(CROD& rod, const Ref<NupaLFramed>& frame, MultiColumnList::iterator position);
