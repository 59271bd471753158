// Puts a table that was built from the content of a multi-column in the place of its columns.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The table has taken the content already. It is simplified and wrapped in an area, and the frames in its cells are
// dissolved. The multi-column is left with one column and no separators.
void ReplaceColumnsByTable(CROD& rod, NupaLMultiColumn& multiColumn, const Ref<NupaLTable>& table);
