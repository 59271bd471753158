// Puts a picture of irregular outline into a frame, with the labels, lines and other pieces that its box reaches.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

void DetectSplitPictures(NupaLFramed& frame, NupaNodeShapeObject& shapes);
