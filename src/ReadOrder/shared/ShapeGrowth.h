// Grows a shape over the entries of a spatial list. No node changes.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// Takes in what overlaps the shape until its box stops growing, and leaves it as one rectangle. The hits are those of
// the last pass. True when the box grew.
bool GrowShapeByOverlaps(NupaNodeShapeObject& list, NupaShape& shape, NupaNodeShapeObject::Positions& hits);
// The same, and on to the nearest entry on the given sides.
bool ExtendShapeToNeighbours(NupaNodeShapeObject& list, NupaShape& shape, ShapeSides sides,
                             NupaNodeShapeObject::Positions& hits);

// By boxes alone.
NodeList CollectOverlappingNodes(NupaNodeShapeObject& list, const NupaShape& shape);
