// Makes one area of a frame whose text is a set of plain areas.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void ConvertFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame);
