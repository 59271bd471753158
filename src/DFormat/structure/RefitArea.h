#pragma once

#include "DFormat/structure/SplitOffArea.h"

// Cuts the area and the zone of a run to its band, or to the box around the objects that stayed, gives the zone the
// text of those objects, and clears the space above the run and below it, where the area now ends.
void RefitArea(CPageInfo& page, const AreaRun& run, std::span<const TypedObjId> stayed, PiecePlace place);
