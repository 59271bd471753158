#pragma once

#include "Nupa/base/LetterArray.h"
#include "Util/NodeType.h"

// Gives the area a logical table with the grid of the zone's table. A cell gets one paragraph: the first block of the
// zone's letters whose centre lies in it. False, changing nothing, when the zone has no table.
bool BuildSimpleTable(NupaLArea& area, const NupaPZone& zone, const LetterArray& letters);
