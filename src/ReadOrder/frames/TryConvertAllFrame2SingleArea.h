// Turns the frames that look like a table, or like text on a picture, into that.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// True when this very frame was rebuilt.
bool TryConvertAllFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame);
