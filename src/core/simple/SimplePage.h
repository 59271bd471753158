#pragma once

#include <cstddef>
#include <map>

#include "Nupa/base/Ref.h"

class StoredPage;

// Where a page formatted before read the text of each of its zones, from 0.
using ZoneReadingPlaces = std::map<const NupaPZone*, size_t>;

// Simple page formatting, without any detection: one area for each zone, read in the order of the zones, and one
// paragraph for each text zone or cell. The header has no logical page yet; the new one is returned. A page formatted
// before reads the zones that `places` holds in the order in which it read their text, and those it lacks keep theirs.
Ref<NupaLogPage> PFMain(NupaPageHeader& header, const ZoneReadingPlaces& places = {});

// Where the stored page read the text of each zone: the place of the stored paragraph that holds its first shown
// letter. None for a run that lays the page out anew. Taken while the page's letters stand where the record found them.
ZoneReadingPlaces ReadingPlacesOfZones(const NupaPhysPage& page, const StoredPage& stored);
