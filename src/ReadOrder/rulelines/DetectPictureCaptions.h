// Puts a picture and the single line of text right below it into a frame.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

void DetectPictureCaptions(NupaLFramed& frame, NupaNodeShapeObject& shapes);
