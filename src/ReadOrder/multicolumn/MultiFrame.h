// The frame that takes over the content of a multi-column that is no real column structure.
#pragma once

#include "Nupa/base/NupaNode.h"

// Empty and without parent.
Ref<NupaLFramed> MakeMultiFrame(const tagRECT& box);
// Such a frame, grown from the box around the content, becomes the only child of the multi-column.
void WrapContentInMultiFrame(NupaLMultiColumn& multiColumn, const tagRECT& box);
