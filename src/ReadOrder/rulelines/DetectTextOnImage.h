// Puts a picture and the areas that lie on it into a frame. A picture that is only partly overlapped is marked.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

void DetectTextOnImage(NupaLFramed& frame, NupaNodeShapeObject& shapes);
