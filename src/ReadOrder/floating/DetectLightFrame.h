// Makes frames of objects that belong together without a border around them.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void DetectLightFrame(CROD& rod, const Ref<NupaLFramed>& frame);
