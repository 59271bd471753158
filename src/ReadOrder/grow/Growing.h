// Grows areas, columns and frames into the free space around them.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void Growing(CROD& rod, const Ref<NupaLFramed>& frame);
