// The content of the zones that an edit makes, got as cheaply as their type allows.
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/zones/NewZoneText.h"
#include "editing/zones/ZonePasses.h"
#include "editing/zones/ZoneRecognition.h"

namespace {

// In square twips: a new zone may reach this far beyond an old one and still do with its letters.
constexpr double kMaxUncoveredSurface = 200000.0;

ZoneAreaPair WithNewArea(const Ref<NupaPZone>& zone) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetAttachedZone(zone);
  area->m_shape = zone->m_shape;
  return {zone, area};
}

double UncoveredSurface(const NupaShape& shape, const NupaShape& cover) {
  double surface = ShapeSurface(shape);
  for (const tagRECT& rect : shape.rects) {
    for (const tagRECT& covering : cover.rects) surface -= RectSurface(Intersection(rect, covering));
  }
  return surface;
}

bool CanLendLetters(const NupaPZone& oldZone, const NupaPZone& zone) {
  return oldZone.m_pArea && oldZone.m_zoneType != L_ZONE_AUTO && oldZone.m_zoneType != L_ZONE_GRAPHIC &&
         UncoveredSurface(zone.m_shape, oldZone.m_shape) <= kMaxUncoveredSurface;
}

std::vector<ZoneAreaPair> FillWithText(CRTPageFormatter& editor, const Ref<NupaPZone>& zone, const NodeList& oldZones,
                                       const RebuiltAreas& rebuilt) {
  const CarriedText text = zone->m_zoneType == L_ZONE_TEXT ? CarriedText::Reflowed : CarriedText::AsItIs;
  for (const Ref<NupaPZone>& oldZone : NodesOf<NupaPZone>(oldZones)) {
    if (!CanLendLetters(*oldZone, *zone)) continue;
    const ZoneAreaPair pair = WithNewArea(zone);
    if (!CarryLettersOver(*editor.m_physPage, *oldZone->m_pArea, *pair.area, LetterOrder::ByRows, text, rebuilt))
      continue;
    if (pair.area->IsTable()) ParseTableZone(editor, *zone, pair.area->m_letterArray);
    return {pair};
  }
  return RecognizeZone(editor, *zone, zone->m_zoneType);
}

// What takes the zone's place in the change.
std::vector<ZoneAreaPair> FillZone(CRTPageFormatter& editor, const Ref<NupaPZone>& zone, const NodeList& oldZones,
                                   const RebuiltAreas& rebuilt) {
  switch (zone->m_zoneType) {
    case L_ZONE_GRAPHIC:
      return {WithNewArea(zone)};
    case L_ZONE_AUTO:
      return RecognizeZone(editor, *zone, L_ZONE_AUTO);
    case L_ZONE_TEXT:
    case L_ZONE_TABLE:
    case L_ZONE_VERTICAL_TEXT:
      return FillWithText(editor, zone, oldZones, rebuilt);
    default:
      return {};
  }
}

}  // namespace

void FillNewZones(CRTPageFormatter& editor, ZoneAreaSets& changes) {
  const RebuiltAreas rebuilt = AreasRebuiltBy(changes);
  for (CZoneAreaSet& change : changes) {
    if (change.IsDone(ZES_NewZonesFilled)) continue;
    // Each change gets only its own zones: one that stood in two would be put into the page twice.
    std::vector<ZoneAreaPair> kept;
    for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_newZones)) {
      std::ranges::copy(FillZone(editor, zone, change.m_oldZones, rebuilt), std::back_inserter(kept));
    }
    change.m_newZones.clear();
    for (const auto& [zone, area] : kept) {
      change.AddNewZone(zone);
      change.AddNewArea(area);
    }
    TrimNewTextZones(change, /*setAreaShape=*/true);
    change.m_doneSteps |= ZES_NewZonesFilled;
  }
}

void CopyZoneDataToZones(const NodeList& zones, const NupaNodePtr& source) {
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(zones)) zone->CopyZoneData(source);
}
