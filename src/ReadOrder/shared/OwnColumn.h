// Puts a node into a new column of a multi-column.
#pragma once

#include "Nupa/base/Ref.h"

// The node leaves its old parent altogether. The column fits its layout shape; the multi-column's shape stays.
Ref<NupaLColumn> AddOwnColumn(NupaLMultiColumn& multiColumn, NupaNodePtr node);
// The same for a node of the multi-column's frame list. The column has the node's box, and the multi-column grows.
Ref<NupaLColumn> PromoteToColumn(NupaLMultiColumn& multiColumn, NupaNodePtr node);
