/*
 * Turns the physical page's zones, frames and rule lines into logical objects and sorts them into
 * frames by containment. Zones are visited twice: first to prepare them and collect the frames of
 * forms, then, once all frames are known and nested, to make areas and place them. Rule lines are
 * placed after the areas, and the clean-up of frames comes last because it depends on what each
 * frame ended up holding.
 */
#include "core/logpage/BuildByGeometry.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/logpage/FrameHierarchy.h"
#include "core/logpage/ZoneAreas.h"

namespace {

// Until paragraph detection measures it.
constexpr int32_t kRightSpaceOfZoneArea = -2;

// Zones of codes or marks, which are placed like pictures.
constexpr bool IsPictureLikeFilling(int32_t method) { return method == 3 || method == 11; }

NodeList MakeRuleLines(const NupaPhysPage& physPage, NupaLogPage& logPage) {
  NodeList lines;
  for (const Ref<NupaPRuleLine>& source : NodesOf<NupaPRuleLine>(physPage.m_list)) {
    if (!HasLength(*source)) continue;
    const auto line = CreateChildNode<NupaLRuleLine>(logPage);
    line->SetFromPRuleLine(*source);
    lines.push_back(line);
  }
  return lines;
}

// Made from the largest down, which is the order they get as children of the page. The caller
// sorts the list the other way round afterwards, since nesting needs the smallest first.
void MakeVisibleFrames(const NupaPhysPage& physPage, NupaLogPage& logPage, NodeList& frames) {
  for (const auto& source :
       SortedByKey(NodesOf<NupaPFrame>(physPage.m_list), NodeKey::Surface, SortOrder::Descending)) {
    if (source->m_frameType != L_FT_PREDOC && !StandsOut(*source)) continue;
    const auto frame = CreateChildNode<NupaLFramed>(logPage);
    frame->SetFromPFrame(*source);
    frames.push_back(frame);
  }
}

// A node that merely overlaps a frame, without lying in its box, goes to the page itself.
void Place(const NupaNodePtr& node, const NodeList& outermostFrames, NupaLogPage& logPage) {
  if (const NupaNodePtr frame = FindDeepestContainer(outermostFrames, node->m_shape, NodeType::Frame)) {
    frame->As<NupaLFramed>()->AddFrameGrowShape(node);
  } else {
    AppendChildNode(logPage, node);
  }
}

// The numbering is dropped after the area is made, so MakeZoneArea still sees the numbered zone
// type here.
Ref<NupaLArea> MakeMarkedArea(NupaPZone& zone, PageLists& lists) {
  const Ref<NupaLArea> area = MakeZoneArea(zone, lists);
  area->m_minRightSpace = kRightSpaceOfZoneArea;
  if (IsPictureLikeFilling(zone.m_loadedFillingMethod)) area->m_areaType |= LAT_PictureLike;
  DropZoneNumbering(zone);
  return area;
}

}  // namespace

void BuildLogPageByGeometry(NupaPhysPage& physPage, NupaLogPage& logPage, PageLists& lists) {
  lists.runs.clear();
  const Ref<NupaPImage> pageImage = PrepareLogPage(physPage, logPage);
  // A list of its own: the second loop erases zones from the physical page, and the indexes must
  // keep matching those of formAreas.
  const std::vector<Ref<NupaPZone>> zones = NodesOf<NupaPZone>(physPage.m_list);

  NodeList frames;
  // Taken before the frames are nested, which moves an inner form's frame, and its areas, out of its zone.
  std::vector<std::vector<Ref<NupaLArea>>> formAreas(zones.size());
  for (size_t index = 0; index < zones.size(); ++index) {
    NupaPZone& zone = *zones[index];
    PrepareZone(zone, pageImage);
    // Tested after PrepareZone, which turns a form zone without a frame into a text zone. A zone
    // that is still a form has a frame to hand over.
    if (zone.m_zoneType != L_ZONE_FORM) continue;
    frames.push_back(TakeFormFrame(zone, lists));
    formAreas[index] = CollectNodes<NupaLArea>(zone);
  }
  const NodeList ruleLines = MakeRuleLines(physPage, logPage);
  lists.setAside.insert(lists.setAside.end(), ruleLines.begin(), ruleLines.end());
  MakeVisibleFrames(physPage, logPage, frames);
  SortNodesByKey(frames, NodeKey::Surface);

  // Nesting removes inner frames from the list it is given. The full list stays in `frames`,
  // because the clean-up has to visit the inner ones too.
  NodeList outermostFrames = frames;
  NestFramesByContainment(outermostFrames);

  for (size_t index = 0; index < zones.size(); ++index) {
    const Ref<NupaPZone>& zone = zones[index];
    if (zone->m_zoneType == L_ZONE_IGNORE) {
      // Once off the physical page, an ignored zone no longer counts as crossing a frame in
      // CleanUpFrames.
      EraseNode(physPage.m_list, zone);
      lists.setAside.push_back(zone);
    } else if (zone->m_zoneType == L_ZONE_FORM) {
      TakeFormAreas(*zone, formAreas[index], lists);
    } else {
      Place(MakeMarkedArea(*zone, lists), outermostFrames, logPage);
    }
  }
  for (const NupaNodePtr& line : ruleLines) Place(line, outermostFrames, logPage);
  // Must follow the rule lines: a frame with one area and one line holds two nodes and stays, but
  // without its line it would be replaced by the area.
  CleanUpFrames(frames, physPage, logPage);
}
