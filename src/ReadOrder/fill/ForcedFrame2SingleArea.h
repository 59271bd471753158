// Makes a single area of a frame's content.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void ForcedFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame);
