// Keeps the columns of a page sound when zones in or near them are made anew.
#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "editing/commands/LayoutCommands.h"
#include "editing/zones/ZonePasses.h"

namespace {

bool ReplacesColumnAreaBySeveral(const CZoneAreaSet& change) {
  const Ref<NupaLArea> oldArea = change.SoleOldArea();
  return change.m_newAreas.size() > 1 && oldArea && oldArea->m_Parent.Is(NodeType::Column);
}

// Width decides and height only breaks a tie: 300 by 10 is larger than 200 by 500.
bool IsLarger(const tagRECT& a, const tagRECT& b) {
  return std::pair(Width(a), Height(a)) > std::pair(Width(b), Height(b));
}

void MoveToOwnChange(const Ref<NupaLArea>& area, CZoneAreaSet& change, ZoneAreaSets& changes) {
  CZoneAreaSet& own = changes.emplace_back();
  own.AddNewZone(area->m_pZone);
  own.AddNewArea(area);
  change.RemoveNew(area->m_pZone, area);
}

// Null for a node that stands directly on the page, or not on it at all.
NupaNodePtr TopLevelContainerOf(const NupaNode& node) {
  // The walk starts at the parent, so for a node directly on the page it begins at the page itself
  // and runs out.
  for (NupaNodePtr container = node.m_Parent; container; container = container->m_Parent) {
    if (container->m_Parent.Is(NodeType::LogPage)) return container;
  }
  return nullptr;
}

ObjIdList OverlappedMultiColumns(const NupaLogPage& page, const NodeList& areas) {
  ObjIdList ids;
  for (const NupaNodePtr& area : areas) {
    const NupaNodePtr container = TopLevelContainerOf(*area);
    if (!container) continue;
    for (const NupaNodePtr& other : page.m_list) {
      // An area's own container is passed over, or an area inside a multi-column would have that
      // one broken up.
      if (other == container || !other.Is(NodeType::MultiColumn)) continue;
      if (Overlaps(container->m_shape, other->m_shape) && std::ranges::count(ids, other->m_ownID) == 0) {
        ids.push_back(other->m_ownID);
      }
    }
  }
  return ids;
}

}  // namespace

// Going down by top edge, the areas left in a change end up stacked, and each one beside them gets
// a change of its own. With spans 0-100, 50-80 and 100-150, the second moves out and the third
// stays. Changes appended on the way are visited too, but hold one new area and are skipped.
void SeparateSideBySideAreas(ZoneAreaSets& changes) {
  for (CZoneAreaSet& change : changes) {
    if (!ReplacesColumnAreaBySeveral(change)) continue;
    SortNodesByKey(change.m_newAreas, NodeKey::Top);
    Ref<NupaLArea> kept;
    for (Ref<NupaLArea> area : NodesOf<NupaLArea>(change.m_newAreas)) {
      if (!kept || area->Box().top >= kept->Box().bottom) {
        kept = area;
        continue;
      }
      if (IsLarger(area->Box(), kept->Box())) std::swap(area, kept);
      MoveToOwnChange(area, change, changes);
    }
  }
}

// Each change's ids are complete before its first break, so the page's list is not being walked
// while objects are broken up.
void BreakOverlappedMultiColumns(CRTPageFormatter& editor, const ZoneAreaSets& changes) {
  for (const CZoneAreaSet& change : changes) {
    for (const LS_OBJID id : OverlappedMultiColumns(*editor.m_logPage, change.m_newAreas)) BreakTLO(editor, {id});
  }
}
