// Makes frames of objects that belong together without a border around them.
#pragma once

#include "Nupa/base/Ref.h"

void DetectLightFrame(const Ref<NupaLFramed>& frame);
