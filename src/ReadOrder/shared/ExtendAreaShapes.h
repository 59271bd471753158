// Measures the free space around the areas of a frame.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// Sets every area's `m_extShape`. The list comes empty, with its bounds, and is left built over the areas.
void ExtendAreaShapes(const NupaLFramed& frame, NupaNodeShapeObject& list);
