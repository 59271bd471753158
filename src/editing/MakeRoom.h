// Makes the layout give way to a region, and lets it grow into space that has come free.
#pragma once

#include "editing/CRTPageFormatter.h"
#include "editing/CTLOShapeObjects.h"

// Changes nothing. Zones, tables and plain frames never give way.
bool CanCutShapeFromObject(const NupaNode& node, const NupaShape& region);
// The subtree's paragraphs, pictures and areas lose the region, and its columns shrink around them. An area whose zone
// lies in the region is left alone.
void CutShapeFromObject(CRTPageFormatter& editor, const NupaNodePtr& node, const NupaShape& region);
void CutShapeFromObjects(CRTPageFormatter& editor, const NodeList& nodes, const NupaShape& region);

// Trims the area to its content, takes the region out and formats the remaining text again. Nothing for other nodes.
void CutAreaForRegion(CRTPageFormatter& editor, NupaNodePtr area, const NupaShape& region);

// Within its parent, by the gaps that the list has for it. False for a node that reaches a side of its parent.
bool GrowNodeIntoFreeSpace(CRTPageFormatter& editor, const NupaNodePtr& node, CTLOShapeObjects& shapes);
