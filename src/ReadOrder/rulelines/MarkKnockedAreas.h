// Marks the text areas that have a piece knocked out of their box, and the areas that are set into it.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

void MarkKnockedAreas(const NupaLFramed& frame, NupaNodeShapeObject& shapes);
