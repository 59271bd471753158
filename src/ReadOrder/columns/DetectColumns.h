// Organises the content of a frame, and of the frames in it, into multi-columns and columns.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

void DetectColumns(CROD& rod, const Ref<NupaLFramed>& frame, int depth = 0);
