/*
 * Sorts the areas of a page into those of header, footer and other zones, and stretches areas
 * until they meet the given bounds or another area. CollectZoneRects starts from the header and
 * footer candidates, and whatever zone they do not claim is other. GrowAreasToBounds works on such
 * a map, reshaping the stored area and replacing its key together, so that later areas are tested
 * against the grown rectangles.
 */
#include "DFormat/headerfooter/apply/ZoneRects.h"

#include <algorithm>

#include "DFormat/headerfooter/apply/ReshapeArea.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/ShrinkContainer.h"
#include "Util/DFTrace.h"
#include "dorvu/Zone.h"
#include "zontak/QPRZ_Shape.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

// False when the record does not know the zone of one of the paragraphs.
bool CollectParaZones(const CPageInfo& page, const DFParaInfoMap& store, ZoneRects& found) {
  bool complete = true;
  for (const DFParaInfo& para : store) {
    if (!IsHeaderFooterGroupType(para.original)) continue;
    const LS_OBJID areaId = FindAncestorOfType(para.id, L_OT_LAREA);
    const auto zone = page.m_areaZones.find(areaId);
    if (zone == page.m_areaZones.end()) {
      // The walk goes on, so that the zones that are known still get collected.
      complete = false;
      continue;
    }
    // Entered even when the zone has no info, and so no rectangle, since CollectZoneRects tells
    // the other zones by this set.
    found.zones.insert(zone->second);
    const auto info = page.m_zoneInfos.find(zone->second);
    if (info != page.m_zoneInfos.end()) found.areas.try_emplace(info->second.rect, areaId);
  }
  return complete;
}

// Each side goes all the way or not at all: if an area at 20 to 80 is in the way, a top at 100
// stays there for bounds at 0 and does not move to 80. The sides are tried in turn on the box as
// grown so far, so left and right are tested over the new height. Areas that only touch do not
// block.
tagRECT Grown(const AreaRectMap& areas, AreaRectMap::const_iterator area, const tagRECT& bounds) {
  tagRECT box = area->first;
  const auto tryToReach = [&](int32_t tagRECT::*side, AreaRectMap::const_iterator first,
                              AreaRectMap::const_iterator last) {
    tagRECT wanted = box;
    wanted.*side = bounds.*side;
    const auto blocks = [&](const AreaRectMap::value_type& other) {
      const tagRECT& rect = other.first;
      return &other != &*area && rect.top < wanted.bottom && wanted.top < rect.bottom && rect.left < wanted.right &&
             wanted.left < rect.right;
    };
    if (std::none_of(first, last, blocks)) box = wanted;
  };
  // The map runs from top to bottom, so an area in the way above is looked for among the earlier
  // entries, and one below among the later.
  if (box.top > bounds.top) tryToReach(&tagRECT::top, areas.begin(), area);
  if (box.bottom < bounds.bottom) tryToReach(&tagRECT::bottom, area, areas.end());
  if (box.left > bounds.left) tryToReach(&tagRECT::left, areas.begin(), areas.end());
  if (box.right < bounds.right) tryToReach(&tagRECT::right, areas.begin(), areas.end());
  return box;
}

}  // namespace

PageZoneRects CollectZoneRects(const CPageInfo& page) {
  PageZoneRects rects;
  const bool knowsHeader = CollectParaZones(page, page.m_headerstore, rects.header);
  const bool knowsFooter = CollectParaZones(page, page.m_footerstore, rects.footer);
  const auto isOther = [&](LS_OBJID zoneId) {
    return !rects.header.zones.contains(zoneId) && !rects.footer.zones.contains(zoneId);
  };
  const auto addOther = [&](LS_OBJID zoneId, const tagRECT& rect, LS_OBJID areaId) {
    rects.other.zones.insert(zoneId);
    rects.other.areas.try_emplace(rect, areaId);
  };

  if (knowsHeader && knowsFooter) {
    for (const auto& [zoneId, zone] : page.m_zoneInfos) {
      if (isOther(zoneId)) addOther(zoneId, zone.rect, zone.areaId);
    }
    return rects;
  }
  // When the page record has gaps, the rectangles of the other zones are read from the store
  // instead of `m_zoneInfos`.
  for (const auto& [areaId, zoneId] : page.m_areaZones) {
    if (!isOther(zoneId)) continue;
    _LS_SHAPE shape;
    kReporter.Check(L_PZGetShape(zoneId, &shape), "L_PZGetShape( zoneId , &shape )");
    addOther(zoneId, shape.boundingRect, areaId);
  }
  return rects;
}

// An area may come up again once it has grown. Every growth pins one more of its sides to the bounds, so the walk ends.
bool GrowAreasToBounds(AreaRectMap& areas, const tagRECT& bounds, bool dropStyles) {
  bool grew = false;
  for (auto next = areas.begin(); next != areas.end();) {
    // `next` has moved on before the entry is erased, so it stays valid.
    const auto area = next++;
    const tagRECT grown = Grown(areas, area, bounds);
    if (grown == area->first) continue;
    // Growth leaves a side that already lies beyond the bounds. For bounds 0 to 300, an area at
    // 100 to 350 grows to 0 to 350 and is clipped to 0 to 300.
    const tagRECT box = Intersection(grown, bounds);
    // An area beside the bounds would be clamped to a box turned inside out: it keeps its shape.
    if (!HasSurface(box)) continue;

    const LS_OBJID areaId = area->second;
    QPRZ_Shape shape(box);
    ReshapeArea(areaId, shape, {.refit = dropStyles ? Refit::ReflowUnstyled : Refit::Reflow});
    // An area that is its own top-level object has no container to fit.
    if (const LS_OBJID topLevel = FindTopLevelObject(areaId); topLevel != areaId) ShrinkContainer(topLevel, shape);
    areas.erase(area);
    areas.try_emplace(box, areaId);
    grew = true;
  }
  return grew;
}
