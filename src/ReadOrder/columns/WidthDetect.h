// Gives the loose objects of a frame columns of their own, from the narrowest to the widest. Objects that are small,
// turned another way or marked by earlier steps stay loose. Both variants are false when they find nothing to work on.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The columns go into a new multi-column.
bool WidthDetect(const CROD& rod, NupaLFramed& frame);
// Each column takes the place of its object, so that the order is kept.
bool WidthDetectReduced(const CROD& rod, NupaLFramed& frame);
