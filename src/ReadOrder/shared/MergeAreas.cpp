/*
 * Checks and measures a merge first and changes nodes only once that has succeeded. PlanMerge
 * holds the conditions and works out both outlines; from its plan MergeAreas builds the new area
 * and zone, copies the old areas into the new one, adds the content and dismantles the old ones.
 * The first area in the list lends most attributes, so the order of the list matters.
 * CanMergeAreas makes the same plan and drops it, so its answer holds only while the page and the
 * areas stay as they are.
 */
#include "ReadOrder/shared/MergeAreas.h"

#include <optional>

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"

namespace {

struct MergePlan {
  std::vector<Ref<NupaLArea>> areas;
  NupaShape areaShape;
  NupaShape zoneShape;
};

// A null node fails here too. The later steps read the zone unchecked, so every area must have
// one.
bool IsMergeable(const NupaNodePtr& node) {
  const Ref<NupaLArea> area = node.As<NupaLArea>();
  return area && area->m_pZone && area->m_zoneOrigin != L_ZO_USER;
}

uint32_t HeaderMark(const NupaNodePtr& node) { return node->m_sign & SGN_HeaderORFooter; }

// Only the areas' own zones lie in the shape, and those of the page hold text in one language.
bool IsFreeOfOtherZones(const CROD& rod, const NupaShape& shape, const NodeList& ownZones) {
  std::optional<int32_t> language;
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(rod.m_physPage->m_list)) {
    if (!Overlaps(shape, zone->m_shape)) continue;
    // The first overlapping zone sets the language. The areas' own zones go through the test too,
    // so one of them that is not text stops the merge.
    if (!language) language = zone->m_language;
    if (zone->m_zoneType != L_ZONE_TEXT || zone->m_language != *language || !ContainsNode(ownZones, zone)) return false;
  }
  return std::ranges::none_of(rod.m_ignoreZones, [&](const NupaNodePtr& node) {
    return node.Is(NodeType::PZone) && Overlaps(shape, node->m_shape) && !ContainsNode(ownZones, node);
  });
}

std::optional<MergePlan> PlanMerge(const CROD& rod, const NodeList& areas) {
  // As in joining areas: each zone of the page is an area that the run which stored it kept apart.
  if (rod.m_zonesAreStoredAreas && areas.size() > 1) return std::nullopt;
  if (!std::ranges::all_of(areas, IsMergeable) || !RunLeftToRightTogether(areas)) return std::nullopt;
  // Taking the front is allowed because the direction test has already refused an empty list. All
  // must carry the same mark, so a header area does not join body text.
  if (std::ranges::count(areas, HeaderMark(areas.front()), HeaderMark) != std::ssize(areas)) return std::nullopt;

  MergePlan plan{NodesOf<NupaLArea>(areas), UnionShapeOfNodes(areas), {}};
  NodeList zones;
  for (const Ref<NupaLArea>& area : plan.areas) zones.push_back(area->m_pZone);
  plan.areaShape.NormalizeRects();
  plan.zoneShape = UnionShapeOfNodes(zones);
  plan.zoneShape.NormalizeRects();
  // Clipping keeps the new zone inside the areas, and a foreign zone that meets only the part cut
  // off does not count. If nothing is left, there is no merge.
  plan.zoneShape.IntersectWith(plan.areaShape);
  plan.zoneShape.NormalizeRects();
  if (!plan.zoneShape.IsSet() || !IsFreeOfOtherZones(rod, plan.zoneShape, zones)) return std::nullopt;
  return plan;
}

// That of the last area which adds no colour to its surroundings; the first area's when all do.
uint32_t MergedBackground(const std::vector<Ref<NupaLArea>>& areas) {
  uint32_t color = areas.front()->m_backgroundColor;
  for (const Ref<NupaLArea>& area : areas) {
    if (!HasDistinctBackground(*area)) color = area->m_backgroundColor;
  }
  return color;
}

Ref<NupaLArea> MakeArea(const MergePlan& plan) {
  const NupaLArea& first = *plan.areas.front();
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetStorage(first.m_storage);
  // CollectLinesOfAreas knows by this mark that area children are copies to leave out.
  area->m_areaType |= LAT_Synthetic;
  area->m_backgroundColor = MergedBackground(plan.areas);
  area->m_zoneType = first.m_zoneType;
  area->m_zoneOrigin = first.m_zoneOrigin;
  area->m_pImage = first.m_pImage;
  area->m_appZoneID = first.m_appZoneID;
  area->m_language = first.m_language;
  area->m_txtDirection = first.m_txtDirection;
  area->m_contents = first.m_contents;
  area->m_mostFontSize = first.m_mostFontSize;
  area->m_sign |= first.m_sign & SGN_HeaderORFooter;
  area->m_shape = area->m_OShape = plan.areaShape;
  area->m_shape.NormalizeRects();
  area->m_orientation = first.m_orientation;
  return area;
}

Ref<NupaPZone> MakeZone(const MergePlan& plan, const Ref<NupaLArea>& area) {
  const NupaPZone& first = *plan.areas.front()->m_pZone;
  const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
  zone->m_zoneType = area->m_zoneType;
  zone->m_Origin = first.m_Origin;
  zone->m_appZoneID = first.m_appZoneID;
  zone->m_language = first.m_language;
  zone->m_txtDirection = first.m_txtDirection;
  zone->m_filter = first.m_filter;
  zone->m_pImage = first.m_pImage;
  zone->m_rodNumber = first.m_rodNumber;
  zone->m_sectionNumber = first.m_sectionNumber;
  zone->m_wholePara = first.m_wholePara;
  zone->m_backgroundColor = area->m_backgroundColor;
  zone->m_shape = plan.zoneShape;
  zone->m_shape.NormalizeRects();
  // The zone points to the new area here, and MergeAreas sets the link back.
  zone->m_pArea = area;
  zone->m_orientation = first.m_orientation;
  return zone;
}

}  // namespace

bool RunLeftToRightTogether(const NodeList& nodes) {
  _LE_TEXTDIRECTION direction = L_TD_UNKNOWN;
  _LE_ROTATION orientation = L_ROT_NONE;
  for (const NupaNodePtr& node : nodes) {
    const bool differs = node->GetTextDirection() != direction || node->m_orientation != orientation;
    // The comparison starts once a direction is known: unknown followed by left-to-right passes
    // this test, the reverse fails. An empty list keeps the unknown direction and ends as false.
    if (direction != L_TD_UNKNOWN && differs) return false;
    direction = node->GetTextDirection();
    orientation = node->m_orientation;
  }
  return (orientation == L_ROT_NONE && direction == L_TD_LEFT_TO_RIGHT) ||
         (orientation == L_ROT_LEFT && direction == L_TD_VERTICAL) ||
         (orientation == L_ROT_MIRRORED && direction == L_TD_RIGHT_TO_LEFT);
}

NodeList CollectLinesOfAreas(const NodeList& areas) {
  NodeList lines;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(areas)) {
    for (const NupaNodePtr& child : area->m_list) {
      // Area children of an area without the mark are not taken for copies, and are searched for
      // lines like any other child.
      const bool isCopy = area->HasMark(LAT_Synthetic) && child.Is(NodeType::Area);
      if (!isCopy) CollectNodesOfType(*child, NodeType::TextLine, lines);
    }
  }
  return lines;
}

bool CanMergeAreas(const CROD& rod, const NodeList& areas) { return PlanMerge(rod, areas).has_value(); }

Ref<NupaLArea> MergeAreas(const CROD& rod, const NodeList& areas, const NodeList& content) {
  const std::optional<MergePlan> plan = PlanMerge(rod, areas);
  if (!plan) return nullptr;

  const Ref<NupaLArea> merged = MakeArea(*plan);
  merged->m_pZone = MakeZone(*plan, merged);
  // The copies come first, while the old areas still hold their lines; the content may be those
  // very lines, so it is attached before the old areas are dismantled.
  for (const Ref<NupaLArea>& area : plan->areas) {
    const Ref<NupaLArea> copy = MakeNode<NupaLArea>();
    copy->CopyWithZone(area, true);
    AppendChildNode(*merged, copy);
  }
  AppendChildNodes(*merged, content);
  for (const Ref<NupaLArea>& area : plan->areas) DiscardAreaAndZone(area);
  return merged;
}

void DiscardAreaAndZone(const Ref<NupaLArea>& area) {
  // The zone is reached through the area, so it goes first.
  if (area->m_pZone) DiscardNode(area->m_pZone);
  DiscardNode(area);
}
