// Weighs whether the columns of a multi-column are running text or the columns of a table, and builds the table.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// True when the multi-column now holds one column with the table.
bool TryConvert2Table(CROD& rod, NupaLFramed& frame, NupaLMultiColumn& multiColumn);
