// Makes frames of the boxes that are drawn with rule lines, starting from the corners where two lines meet.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLMultiColumn.h"

class CROD;

// Each new frame is analysed at once, one level below `depth`. The lines that went into frames leave the list.
void DetectRuledBoxes(CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines, int depth);
