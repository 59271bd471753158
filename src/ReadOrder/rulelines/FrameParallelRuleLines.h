// Makes a frame of what stands between parallel rule lines of one length, if nothing stands beside them.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLMultiColumn.h"

// Sorts the lines by their tops; those that went into frames leave the list.
void FrameParallelRuleLines(NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines);
