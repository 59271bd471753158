// Grows a region around a coloured object: over what it overlaps, and on to the coloured objects nearby.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"

class CNodeClassifier;

// On success the region is one rectangle, and just the entries in it are found and tagged `Tag::First`. It fails,
// leaving the region as it was, when that cannot keep clear of the objects that the classifier refuses.
bool FindColoredRegion(NupaNodeShapeObject& shapes, const CNodeClassifier& classifier, NupaShape& region,
                       NupaNodeShapeObject::Positions& found);
