// The short road for a frame whose children stand one below the other.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// They become one column of one multi-column, unless some run in another direction.
void RODAddColumn(const CROD& rod, NupaLFramed& frame);
