// Sets the content margins of a bordered frame: how far its content keeps away from each line.
#pragma once

#include "Nupa/base/Ref.h"

void CalcFrameInsets(NupaLFramed& frame);
