// The first steps of the workflow, which ready an area's lines for being cut into paragraphs.
#pragma once

#include "Util/NodeType.h"
#include "dibrel/Geometry.h"

class CPD;

// Measures the room beside the lines, snaps it to the commonest values and keeps those in the area. For `dropCapital`
// see `RefreshLineExtent`.
void ReFreshLines(NupaLArea& area, const CPD& detector, tagRECT& dropCapital);
// Ties the lines beside a drop capital, and the one behind them, to the line before.
void ProtectDropCapLines(NupaLArea& area);
// How far the area stands in from its column beside each line.
void SetPushedValues(NupaLArea& area);
void SetDistForLines(NupaNode& node);
