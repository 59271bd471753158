// Puts pairs of equally wide text areas, one right above the other, into columns.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

void JoinStackedAreas(NupaLFramed& frame, NupaNodeShapeObject& shapes);
