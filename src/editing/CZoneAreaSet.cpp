#include "editing/CZoneAreaSet.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLTable.h"
#include "editing/AreaLetters.h"
#include "editing/CLineList.h"
#include "editing/CRTPageFormatter.h"
#include "editing/zones/NewZoneText.h"

namespace {

template <class T>
Ref<T> SingleOf(const NodeList& nodes) {
  return nodes.size() == 1 ? nodes.front().As<T>() : nullptr;
}

ZoneAreaPair PairOf(const NupaNodePtr& node) {
  if (const Ref<NupaPZone> zone = node.As<NupaPZone>()) return {zone, zone->m_pArea};
  if (const Ref<NupaLArea> area = node.As<NupaLArea>()) return {area->m_pZone, area};
  return {};
}

void CopyLogicalTable(const NupaLArea& source, NupaLArea& area) {
  const NupaNodePtr sourceTable = FindChildOfType(source, NodeType::Table);
  if (!sourceTable) return;
  const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(area);
  table->CopyTable(sourceTable);
  table->ClearStoreIds();
  table->m_alignment = L_ALIGN_LEFT;
  table->m_leftIndent = table->m_rightIndent = table->m_spaceBefore = table->m_spaceAfter = 0;

  // Built from the old physical table, the new one has no cells in the model, where the store gives it one for each
  // place of its grid; and the copy would name the old table, which leaves with its zone.
  table->m_pTables.clear();
  if (const Ref<NupaPTable> physical = FindFirstNode<NupaPTable>(*area.m_pZone)) {
    physical->BuildFromLTable(table);
    table->m_pTables = {physical};
  }
}

// The letters of the old area, as the page has them now.
void CopyLetters(CRTPageFormatter& editor, NupaLArea& source, NupaLArea& area) {
  LetterArray& pageLetters = editor.m_physPage->m_letterArray;
  source.RecalcRange();
  // The copy's letters are emptied, not the old area's: that one leaves with the edit as it was, and undo brings it
  // back so.
  area.m_letterArray.Free();
  const _LS_COUNTRANGE range = source.m_Range;
  if (source.IsTable()) {
    // Also for a table area without a table: its paragraphs hold its words, which a copy without letters would lose.
    if (!IsLetterRangeOf(pageLetters, range)) return;
    area.m_letterArray.Append(pageLetters.Slice(range.low, range.high));
  } else if (IsLetterRangeOf(pageLetters, range)) {
    // The text of an area split off from between the old area's paragraphs stays with that area's zone; copied here
    // as well, it would be stored twice.
    LetterArray own;
    AppendOwnLetters(pageLetters.Slice(range.low, range.high), source, own);
    CopyRangeLetters(own, {0, own.Count()}, area.m_letterArray);
  }
  editor.m_pageRanges.insert({range.low, std::min(range.high, pageLetters.Count())});
  CleanLetters(area.m_letterArray, BlankLines::Remove);
  // A list item's marker is an attribute of its paragraph, not one of the page's letters: the copy, formatted from its
  // letters alone, would show every item of a list without its marker. Each is spelled again in front of its item, as
  // in a zone that an edit cuts or makes anew.
  if (!source.IsTable()) InsertBulletLettersByPlace(pageLetters, source, area);
}

void Duplicate(CZoneAreaSet& set, CRTPageFormatter* editor) {
  const Ref<NupaPZone> sourceZone = set.SoleOldZone();
  const auto [zone, area] = set.CreateZoneAreaPair();
  zone->CopyZoneData(sourceZone);
  zone->m_appZoneID = NupaLArea::kNoAppZone;
  const NupaNodePtr table = FindChildOfType(*sourceZone, NodeType::PTable);
  if (table && sourceZone->m_zoneType == L_ZONE_TABLE) {
    // With its cells: rebuilt from a physical table, it would have none in the model, where the store gives it one for
    // each place of its grid. The area's logical table, where there is one, rebuilds it below.
    const Ref<NupaPTable> copy = CreateChildNode<NupaPTable>(*zone);
    copy->CopyAttributes(table);
    copy->CloneChildren(table);
    copy->ClearStoreIds();
  }
  area->SetAttachedZone(zone);
  NupaLArea& sourceArea = *set.SoleOldArea();
  if (sourceArea.IsTable()) CopyLogicalTable(sourceArea, *area);
  if (editor && !sourceArea.IsPicture()) CopyLetters(*editor, sourceArea, *area);
  area->m_shape = sourceArea.m_shape;
}

}  // namespace

void CZoneAreaSet::AddNewZone(const Ref<NupaPZone>& zone) {
  zone->m_appZoneID = NupaLArea::kNoAppZone;
  m_newZones.push_back(zone);
}

ZoneAreaPair CZoneAreaSet::CreateZoneAreaPair() {
  const ZoneAreaPair pair{CreateZoneOnly(), MakeNode<NupaLArea>()};
  AddNewArea(pair.area);
  pair.area->m_pZone = pair.zone;
  pair.zone->m_pArea = pair.area;
  return pair;
}

Ref<NupaPZone> CZoneAreaSet::CreateZoneOnly() {
  const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
  AddNewZone(zone);
  return zone;
}

void CZoneAreaSet::RemoveNew(NupaNodePtr zone, NupaNodePtr area) {
  EraseNode(m_newZones, zone);
  EraseNode(m_newAreas, area);
}

void CZoneAreaSet::ClearNew() {
  m_newZones.clear();
  m_newAreas.clear();
}

Ref<NupaPZone> CZoneAreaSet::SoleOldZone() const { return SingleOf<NupaPZone>(m_oldZones); }
Ref<NupaPZone> CZoneAreaSet::SoleNewZone() const { return SingleOf<NupaPZone>(m_newZones); }
Ref<NupaLArea> CZoneAreaSet::SoleOldArea() const { return SingleOf<NupaLArea>(m_oldAreas); }
Ref<NupaLArea> CZoneAreaSet::SoleNewArea() const { return SingleOf<NupaLArea>(m_newAreas); }

void BuildZoneAreaSets(ZoneAreaSets& sets, const NodeList& nodes, uint32_t doneSteps) {
  for (const NupaNodePtr& node : nodes) {
    const auto [zone, area] = PairOf(node);
    if (!zone || !area) continue;
    CZoneAreaSet& set = sets.emplace_back();
    set.AddSourceZone(zone);
    set.AddSourceArea(area);
    set.m_doneSteps = doneSteps;
  }
}

void BuildDuplicateZoneAreaSets(ZoneAreaSets& sets, const NodeList& nodes, uint32_t doneSteps,
                                CRTPageFormatter* editor) {
  ZoneAreaSets added;
  BuildZoneAreaSets(added, nodes, doneSteps);
  for (CZoneAreaSet& set : added) Duplicate(set, editor);
  sets.splice(sets.end(), added);
}
