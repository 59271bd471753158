// Makes a frame of a narrow single column with next to no text.
#pragma once

#include "Nupa/base/Ref.h"

void DropLittleMultiColumn(NupaLMultiColumn& multiColumn, const NupaLFramed& frame);
