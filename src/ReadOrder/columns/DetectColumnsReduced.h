// Column detection for a page whose zone order is to be kept.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void DetectColumnsReduced(CROD& rod, const Ref<NupaLFramed>& frame);
