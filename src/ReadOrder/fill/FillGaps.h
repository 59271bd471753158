// Gives a node of a column the free space right above and below it, which need not be a rectangle:
//
//   +-------+ +------+        +-------+ +------+
//   |picture| : gap  :        |picture| |      |
//   +-------+ :......:   ->   +-------+ |      |
//   +----------------+        +---------+      |
//   |      area      |        |      area      |
//   +----------------+        +----------------+
//
// A node whose shape must stay notes the gap in its distance from text; a frame does so only above.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// The room is the part of the column between the node's neighbours; the index holds what else is in the way.
void FillGaps(NupaNode& node, const tagRECT& room, NupaNodeShapeObject& index);

// Cuts the zone back to the area's shape. One that would fall apart takes that whole shape.
void ClipZoneToArea(const NupaLArea& area);
