// The areas of a page by their rectangles, and their growth into the band of a header or footer.
#pragma once

#include "DFormat/core/CPageInfo.h"

// Of two areas with the same rectangle, the one that was entered first.
using AreaRectMap = std::map<tagRECT, LS_OBJID, TopDownRectOrder>;

struct ZoneRects {
  AreaRectMap areas;  // by the rectangles of their zones
  std::set<LS_OBJID> zones;
};

struct PageZoneRects {
  ZoneRects header;
  ZoneRects footer;
  ZoneRects other;
};

// A failure of the store is thrown by both.
PageZoneRects CollectZoneRects(const CPageInfo& page);
// Each side of each area moves all the way to the bounds, unless another area is in the way. An area that grows is
// clipped to the bounds and reflowed. True when one grew.
bool GrowAreasToBounds(AreaRectMap& areas, const tagRECT& bounds, bool dropStyles);
