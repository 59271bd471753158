// Builds a table from areas, divided along the frames and rule lines among them.
#pragma once

#include "Nupa/base/NupaNode.h"

// Null, with nothing changed, when there is no table. The cells hold copies; with `adoptNodes` the nodes themselves
// leave their parents and follow the cells as children of the table.
Ref<NupaLTable> CreateTableFromFrame(const NodeList& nodes, const NupaShape& region, uint32_t cellBackground,
                                     bool adoptNodes);
