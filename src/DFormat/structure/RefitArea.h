#pragma once

#include "DFormat/structure/AreaRun.h"

// Cuts the area and the zone of a run to its band, gives the zone the text of the objects that stayed, and clears the
// space above the run and below it, where the area now ends.
void RefitArea(CPageInfo& page, const AreaRun& run, std::span<const TypedObjId> stayed);
