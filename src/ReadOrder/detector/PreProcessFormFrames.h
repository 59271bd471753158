// In the tables of forms, gives every field a cell of its own, or else an area outside the table.
#pragma once

#include "Nupa/base/Ref.h"

void PreProcessFormFrames(NupaLFramed& frame);
