// Sorts the placed objects of a frame and of everything in it.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void SortFrames(CROD& rod, const Ref<NupaLFramed>& frame);
