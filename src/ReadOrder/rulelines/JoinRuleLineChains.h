// Gives a frame the rule lines that run along it, directly or behind other parallel lines.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLMultiColumn.h"

// The lines that went into frames leave the list.
void JoinRuleLineChains(NupaLFramed& frame, NupaNodeShapeObject& shapes, RuleLineList& lines);
