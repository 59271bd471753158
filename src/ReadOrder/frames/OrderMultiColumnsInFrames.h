// Puts the multi-columns of a frame, their columns and their areas into reading order.
#pragma once

#include "Nupa/base/Ref.h"

void OrderMultiColumnsInFrames(const Ref<NupaLFramed>& frame);
