// Moves the edges of a frame's content by their expansion values, level by level and never into a neighbour. The values
// of the given sides are used up. A crowded level is left alone, with all below it.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// The obstacles are nodes from outside the frame that its content must keep off.
void ExpandFrameTree(NupaLFramed& frame, const NodeList& obstacles, ShapeSides sides);

// The same for the plain child list of any node but an area.
void ExpandChildren(NupaNode& node, bool recursive, ShapeSides sides);
