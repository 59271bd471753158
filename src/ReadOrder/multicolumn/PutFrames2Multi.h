// Hands each loose object of a frame to the multi-column beside it, unless a neighbouring one competes for it.
#pragma once

#include "Nupa/base/Ref.h"

void PutFrames2Multi(NupaLFramed& frame);
