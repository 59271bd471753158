// Turns a multi-column that is no flowing text (pictures, a lone narrow block, very uneven columns) into a frame.
#pragma once

#include "Nupa/base/Ref.h"

// The multi-column may leave the frame, having handed its content to a neighbour.
void Multi2Frame(NupaLFramed& frame, const Ref<NupaLMultiColumn>& multiColumn);
