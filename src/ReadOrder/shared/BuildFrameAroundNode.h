// Gathers what overlaps a node, or lies next above or below it, into a frame that the text does not flow around.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// Areas that are lifted out of their columns on the way stay lifted, also when no frame is made.
void BuildFrameAroundNode(NupaLMultiColumn& multiColumn, const NupaNode& seed, NupaNodeShapeObject& objects);
