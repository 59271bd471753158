// Rebuilds a frame as one picture that fills it, followed by the other areas, which stand on the picture.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Containers, rule lines and all further pictures in the frame are dropped: the one picture shows them.
void ConvertToTextOnImage(const CROD& rod, NupaLFramed& frame);
