// What the two builders of the logical page share: the way from a zone to its area, and from a frame to its one area.
#pragma once

#include <vector>

#include "core/logpage/PageLists.h"

// Takes over the default run and measures the slope. Returns the page's image, which may be null.
Ref<NupaPImage> PrepareLogPage(const NupaPhysPage& physPage, NupaLogPage& logPage);

// Gives the zone the page's image if it has none, and a shape that is a chain. A form zone that has lost its frame with
// the page's old logical page becomes a text zone, so that its letters are kept.
void PrepareZone(NupaPZone& zone, const Ref<NupaPImage>& pageImage);

// Lists the fields, areas and runs of a prepared form zone and links it to its frame, which it returns.
Ref<NupaLFramed> TakeFormContent(NupaPZone& zone, PageLists& lists);
// The same in two parts, for a builder that lists the areas in zone order after it has placed the frames. The areas
// are those the zone held before: nesting the frames may move them out of it.
Ref<NupaLFramed> TakeFormFrame(NupaPZone& zone, PageLists& lists);
void TakeFormAreas(NupaPZone& zone, const std::vector<Ref<NupaLArea>>& areas, PageLists& lists);

// Numbered zones become plain ones.
void DropZoneNumbering(NupaPZone& zone);
// An area without parent that is attached to the zone and holds its tables or its picture. It is listed, and the runs
// of the zone and its cells go to the list of runs.
Ref<NupaLArea> MakeZoneArea(NupaPZone& zone, PageLists& lists);

// Its box is more than a point.
bool HasLength(const NupaPRuleLine& line);

// The area that may stand in for the frame; null unless that is all the frame holds.
Ref<NupaLArea> SoleAreaOf(const NupaLFramed& frame);
void TakeOverFrameLooks(NupaLArea& area, const NupaLFramed& frame);
