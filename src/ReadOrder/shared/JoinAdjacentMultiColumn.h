// Joins a band of at most one column with the one-column band before or after it.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// True when the multi-column has taken in a neighbour.
bool JoinAdjacentMultiColumn(const CROD& rod, NupaLFramed& frame, NupaLMultiColumn& multiColumn);
