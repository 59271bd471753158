// Turns the expansion values of a frame and its content into growth.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// The content grows on the given sides only, the frame on all. A form is left alone.
void IncCharExpandInFrame(NupaLFramed& frame, _LS_SIZE pageSize, ShapeSides sides);
