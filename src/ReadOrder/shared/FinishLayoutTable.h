// Readies a table that was built from the objects of the page for its place in a column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Simplifies it, wraps it in an area without parent, and dissolves the frames in its cells.
Ref<NupaLArea> FinishLayoutTable(CROD& rod, const Ref<NupaLTable>& table);
