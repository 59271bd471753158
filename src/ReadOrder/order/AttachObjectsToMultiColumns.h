// Anchors the areas, frames and rule lines that stand free on the page, and have no anchor yet, in the text of the
// multi-column at their height.
#pragma once

#include "Nupa/base/Ref.h"

void AttachObjectsToMultiColumns(NupaLogPage& page);

// The area's first child is a paragraph with a drop capital.
bool StartsWithDropCap(const NupaNode& area);
