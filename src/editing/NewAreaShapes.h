// Fits the new areas of a zone edit into the page. Only the model changes, and nothing is recorded.
#pragma once

#include "Nupa/geometry/NupaShape.h"
#include "editing/CZoneAreaSet.h"

// The areas leave the region free, and beside it keep only what touches their zone. Sets `ZES_AreasClipped`.
void ClipReplacementAreas(ZoneAreaSets& changes, const NupaShape& region);
// Widens their rectangles to their box where the other areas leave room. They must be on the page already.
void WidenNewAreas(const NupaLogPage& page, const ZoneAreaSets& changes);

// Nothing of a page lies outside it: a shape that a client draws past an edge of the page ends there, and one drawn
// wholly off the page is left with no rectangle. Taken as drawn, the objects made of it would stand partly off the
// page, in the store as in the model.
NupaShape WithinThePage(const NupaShape& drawn, _LS_SIZE pageSize);
// Nothing of a page lies above or left of its origin: a shape that a client gives an object past the page's top or left
// edge ends there, and one given wholly beyond them is left with no rectangle. Taken as drawn, the object would have a
// negative shape, in the store as in the model. Past the right and the bottom edge an object reaches as drawn.
NupaShape BelowAndRightOfTheOrigin(const NupaShape& drawn);
