#include "editing/zones/ReplaceZones.h"

#include <map>

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/CoveredShare.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/Deletion.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/undo/NodeUndoElements.h"
#include "editing/zones/ZonePasses.h"

namespace {

// An old zone that lies wholly in the new one is no candidate for later ones.
NupaNodePtr TakePredecessor(const NupaNode& newZone, NodeList& candidates) {
  NupaNodePtr best;
  float bestShare = 0;
  for (const NupaNodePtr& candidate : NodesOf(candidates)) {
    const float share = CoveredShare(candidate->m_shape, newZone.m_shape);
    if (share > bestShare) {
      best = candidate;
      bestShare = share;
    }
    if (share == 1.0f) EraseNode(candidates, candidate);
  }
  return best;
}

NupaNodePtr LastOrNewArticle(CRTPageFormatter& editor) {
  if (NupaNodePtr article = FindLastNodeOfType(*editor.m_logPage, NodeType::Article)) {
    RecordAttributes(editor, article);
    editor.ReportModified(article);
    return article;
  }
  RecordAttributes(editor, editor.m_logPage);
  editor.ReportModified(editor.m_logPage);
  const NupaNodePtr article = CreateNupaNode(NodeType::Article);
  InsertNodeWithUndo(editor, article, PlaceAtEnd(*editor.m_logPage));
  return article;
}

Ref<NupaLGroup> FindOrMakeBodyGroup(CRTPageFormatter& editor) {
  if (Ref<NupaLGroup> body = editor.m_logPage->FindGroupInArticles(L_GT_BODY)) return body;
  const Ref<NupaLGroup> body = MakeNode<NupaLGroup>();
  body->m_groupType = L_GT_BODY;
  InsertNodeWithUndo(editor, body, PlaceAtEnd(*LastOrNewArticle(editor)));
  return body;
}

Ref<NupaLGroup> InsertAreaGroup(CRTPageFormatter& editor, const Ref<NupaLArea>& area, const NodePlace& place) {
  const Ref<NupaLGroup> group = MakeNode<NupaLGroup>();
  group->m_groupType = L_GT_AREA;
  group->AddAreaContent(area);
  group->m_area = area;
  area->m_groupNode = group;
  InsertNodeWithUndo(editor, group, place);
  return group;
}

// Both stay valid when the old area is deleted.
NodePlace PlaceOfNewArea(const NupaLArea& oldArea) { return {oldArea.m_Parent, FindPrecedingLayoutSibling(oldArea)}; }

// The store keeps text areas only in a logical page, a column or a frame: elsewhere the parts of a split area go to
// the end of the page.
NodePlace PlaceOfSplitAreas(const CRTPageFormatter& editor, const NupaLArea& oldArea) {
  const NupaNodePtr& parent = oldArea.m_Parent;
  if (parent.Is(NodeType::LogPage) || parent.Is(NodeType::Column) || parent.Is(NodeType::Frame)) {
    return PlaceOfNewArea(oldArea);
  }
  return PlaceAtEnd(*editor.m_logPage);
}

Ref<NupaLGroup> LastOrNewBodyGroup(CRTPageFormatter& editor) {
  Ref<NupaLGroup> last;
  for (const Ref<NupaLArticle>& article : CollectNodes<NupaLArticle>(*editor.m_logPage)) {
    for (const Ref<NupaLGroup>& group : CollectNodes<NupaLGroup>(*article)) {
      if (group->m_groupType == L_GT_BODY) last = group;
    }
  }
  return last ? last : FindOrMakeBodyGroup(editor);
}

// Without an old group, first in the body group: in its child list, in the store and so among its members too. The
// store keeps the members and the subgroups in one list, which is the reading order that files and other readers see;
// a group put last among the members alone would be read elsewhere in the model than in the store.
NodePlace PlaceOfNewGroup(CRTPageFormatter& editor, const NupaLArea& oldArea) {
  const Ref<NupaLGroup> group = AreaGroupOf(*editor.m_logPage, oldArea);
  return group ? PlaceOf(*group) : NodePlace{LastOrNewBodyGroup(editor), nullptr};
}

// The zone goes first: a logical table names its physical one as it is written.
void InsertZoneAndArea(CRTPageFormatter& editor, const Ref<NupaPZone>& zone, const NodePlace& zonePlace,
                       const NodePlace& areaPlace) {
  InsertNodeWithUndo(editor, zone, zonePlace);
  InsertNodeWithUndo(editor, zone->m_pArea, areaPlace);
  zone->SaveLinks();
  zone->LoadAttributes();
}

// The attributes as the store has them now, and only those: the area's children are in the model already, and loaded
// again they would stand there twice, a table area's logical table with it, where the store holds one of each.
void LoadAreaAttributes(NupaLArea& area) {
  area.LoadAttributes();
  area.m_childIds.clear();
}

void TakeOverZone(CRTPageFormatter& editor, const Ref<NupaPZone>& zone, const Ref<NupaPZone>& successor) {
  // Out of the store too: left there, the old table of a zone that is no table zone now would stay in the file, unseen
  // by the model.
  for (const NupaNodePtr& child : NodesOf(zone->m_list)) DetachNodeWithUndo(editor, child);
  const int32_t appZoneId = zone->m_appZoneID;
  zone->CopyZoneData(successor);
  zone->m_appZoneID = appZoneId;
  zone->m_pArea = successor->m_pArea;
  zone->m_pArea->m_pZone = zone;
  WriteSubTree(*zone);
  if (const NupaNodePtr table = FindChildOfType(*successor, NodeType::PTable)) {
    AttachNode(table, PlaceAtEnd(*zone));
    editor.m_undoList.NewNewElement(table);
  }
}

}  // namespace

void ReplaceZonesOfChanges(CRTPageFormatter& editor, ZoneAreaSets& changes) {
  for (CZoneAreaSet& change : changes) {
    ReplaceZones(editor, change.m_oldZones, change.m_newZones);
    change.m_doneSteps |= ZES_StructureReplaced;
  }
}

void ReplaceZones(CRTPageFormatter& editor, const NodeList& oldZones, const NodeList& newZones) {
  if (oldZones.empty()) return InsertNewZones(editor, newZones);
  if (newZones.empty()) {
    for (const NupaNodePtr& zone : oldZones) DeleteZoneWithUndo(editor, zone, Emptied::Remove, PartCodes::Add);
    return;
  }
  if (oldZones.size() == 1) return SplitZone(editor, oldZones.front().As<NupaPZone>(), newZones);

  NodeList candidates = oldZones;
  std::map<NupaNodePtr, NodeList> successors;
  for (const NupaNodePtr& zone : newZones) successors[TakePredecessor(*zone, candidates)].push_back(zone);
  InsertNewZones(editor, successors[nullptr]);
  // In the old list's order, each zone once.
  NodeSet carriedOut;
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(oldZones)) {
    if (carriedOut.insert(zone).second) SplitZone(editor, zone, successors[zone]);
  }
}

void SplitZone(CRTPageFormatter& editor, const Ref<NupaPZone>& oldZone, const NodeList& newZones) {
  if (newZones.size() == 1) return ReplaceZone(editor, oldZone, newZones.front().As<NupaPZone>());

  NodePlace zonePlace = PlaceOf(*oldZone);
  NodePlace areaPlace = PlaceOfSplitAreas(editor, *oldZone->m_pArea);
  NodePlace groupPlace = PlaceOfNewGroup(editor, *oldZone->m_pArea);
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(newZones)) {
    // In the store too each part goes behind the one before it: made right behind the old zone's and area's objects,
    // they would stand there in reverse, against the model, and a page loaded again would read them so.
    InsertZoneAndArea(editor, zone, zonePlace, areaPlace);
    LoadAreaAttributes(*zone->m_pArea);
    zonePlace.prevSibling = zone;
    areaPlace.prevSibling = zone->m_pArea;
    // The first takes the old group's place among the members also when that was the first one: put last there, it
    // would be read last in the model and first in the store, which keeps members and subgroups in one list.
    groupPlace.prevSibling = InsertAreaGroup(editor, zone->m_pArea, groupPlace);
  }
  for (const NodePlace& place : {zonePlace, areaPlace, groupPlace}) editor.ReportModified(place.parent);
  DeleteZoneWithUndo(editor, oldZone, Emptied::Remove, PartCodes::Add);
}

void ReplaceZone(CRTPageFormatter& editor, const Ref<NupaPZone>& oldZone, const Ref<NupaPZone>& newZone) {
  if (!Overlaps(oldZone->m_shape, newZone->m_shape)) {
    InsertNewZones(editor, {newZone});
    DeleteZoneWithUndo(editor, oldZone, Emptied::Remove, PartCodes::Add);
    return;
  }
  const Ref<NupaLArea> oldArea = oldZone->m_pArea;
  const Ref<NupaLArea> newArea = newZone->m_pArea;
  if (!oldArea || !newArea) return;

  const NodePlace areaPlace = PlaceOfNewArea(*oldArea);
  const NodePlace groupPlace = PlaceOfNewGroup(editor, *oldArea);
  RecordAttributes(editor, oldZone);
  DeleteArea(editor, oldArea, Emptied::Keep);

  newArea->m_pZone = oldZone;
  InsertNodeWithUndo(editor, newArea, areaPlace);
  LoadAreaAttributes(*newArea);
  editor.ReportModified(areaPlace.parent);
  TakeOverZone(editor, oldZone, newZone);
  WriteAndReport(editor, oldZone);
  oldZone->LoadAttributes();

  InsertAreaGroup(editor, newArea, groupPlace);
  editor.ReportModified(groupPlace.parent);
}

void MergeZones(CRTPageFormatter& editor, const NodeList& oldZones, const Ref<NupaPZone>& newZone) {
  for (const NupaNodePtr& zone : oldZones) {
    if (zone != oldZones.front()) DeleteZoneWithUndo(editor, zone, Emptied::Remove, PartCodes::Add);
  }
  ReplaceZone(editor, oldZones.front().As<NupaPZone>(), newZone);
}

void InsertNewZones(CRTPageFormatter& editor, const NodeList& zones) {
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(zones)) {
    zone->m_appZoneID = NupaLArea::kNoAppZone;
    if (!zone->m_pArea) {
      AppendChildNode(*editor.m_physPage, zone);
      continue;
    }
    zone->m_pArea->m_appZoneID = NupaLArea::kNoAppZone;
    InsertZoneAndArea(editor, zone, PlaceAtEnd(*editor.m_physPage), PlaceAtEnd(*editor.m_logPage));
    AddAreaToBodyGroup(editor, zone->m_pArea);
  }
  editor.ReportModified(editor.m_logPage);
  editor.ReportModified(editor.m_physPage);
}

void AddAreaToBodyGroup(CRTPageFormatter& editor, const Ref<NupaLArea>& area) {
  const Ref<NupaLGroup> body = FindOrMakeBodyGroup(editor);
  editor.ReportModified(body);
  InsertAreaGroup(editor, area, {body, body->GetFirstMember()});
}
