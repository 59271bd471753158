// How the members of a container lie to each other.
#pragma once

#include "Nupa/base/NupaNode.h"

// Whether the column's box, grown by the addition, runs into a column of the multi-column other than these two.
bool OverlapsOtherColumn(const NupaLMultiColumn& multiColumn, const NupaNode& column, const NupaNodePtr& other,
                         const NupaShape& addition);

// Both sort `m_frames` by top, and tell whether its members lie apart, one below the other. Pictures, frames and rule
// lines do not count.
bool IsFrameListStacked(NupaLFramed& frame);
bool IsMultiColumnFrameListStacked(NupaLMultiColumn& multiColumn);
