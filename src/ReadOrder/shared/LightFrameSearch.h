// Finds objects that belong together without a border around them. In the list, `Tag::First` marks a candidate that is
// not taken yet; a light frame touches nothing else.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

// Grows a rectangle from the next candidate and takes what lies in it; false when no candidate is left. The nodes are
// none, or two or more.
bool FindLightFrameCandidates(NupaNodeShapeObject& list, NodeList& nodes, NupaShape& shape);

// Grows the box over the nearest candidates for as long as it can. It must reach beyond the previous box.
bool GrowLightFrame(NupaNodeShapeObject& list, NupaShape& box, NupaShape& previous);
