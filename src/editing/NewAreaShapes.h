// Fits the new areas of a zone edit into the page. Only the model changes, and nothing is recorded.
#pragma once

#include "editing/CZoneAreaSet.h"

class NupaShape;

// The areas leave the region free, and beside it keep only what touches their zone. Sets `ZES_AreasClipped`.
void ClipReplacementAreas(ZoneAreaSets& changes, const NupaShape& region);
// Widens their rectangles to their box where the other areas leave room. They must be on the page already.
void WidenNewAreas(const NupaLogPage& page, const ZoneAreaSets& changes);
