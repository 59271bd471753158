// Joins a drop capital that was recognised as a zone of its own with the text beside it.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

class CROD;

void DetectDropCaps(const CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes);
