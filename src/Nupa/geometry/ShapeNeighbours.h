// Finds what stands above an entry of a spatial list.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// The entries above the given one that end at most `maxAbove` over its top and stick out by at most `maxSideways` on
// either side; `kMaxCoordinate` lifts a limit. None for an entry that lacks the tag. The list is built anew.
NupaNodeShapeObject::Positions GetShapeNeighbours(NupaNodeShapeObject& shapes, NupaNodeShapeObject::Position entry,
                                                  NupaNodeShapeObject::Tag tag, int32_t maxAbove, int32_t maxSideways);
