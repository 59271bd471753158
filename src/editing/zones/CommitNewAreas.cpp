// The content of the areas that an edit has put into the page. It needs no undo elements: it comes and goes with them.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLPicture.h"
#include "editing/AreaFonts.h"
#include "editing/AreaText.h"
#include "editing/Edits.h"
#include "editing/KeepParagraphLinks.h"
#include "editing/StoreSync.h"
#include "editing/zones/NewAreaContent.h"
#include "editing/zones/ZonePasses.h"

namespace {

// False when there is no image to show.
bool AddPicture(NupaLArea& area) {
  // The area keeps the text direction of the zone it was made from: making the area owns it, not the page check.
  area.m_backgroundColor = L_C_DefBackground;
  const Ref<NupaPZone> zone = area.m_pZone;
  if (!zone || !zone->m_pImage) return false;
  const Ref<NupaLPicture> picture = CreateChildNode<NupaLPicture>(area);
  picture->ShowImagePart(zone->m_pImage, zone->m_shape);
  picture->m_appPageId = zone->m_pImage->m_appPageId;
  picture->m_imageShape = zone->m_shape;
  return true;
}

// False for a table area that has no table and no grid to build one from: it is left as it is.
bool AddText(CRTPageFormatter& editor, const Ref<NupaLArea>& area) {
  area->m_Range = {0, area->m_letterArray.Count()};
  if (area->IsTable() && !HasChildOfType(*area, NodeType::Table)) {
    const Ref<NupaPTable> table = FindChildOfType(*area->m_pZone, NodeType::PTable).As<NupaPTable>();
    if (!table) return false;
    AddLogicalTable(*area, table);
  }
  const Ref<NupaTextRun> defaultRun = MakeNode<NupaTextRun>();
  NoteWhereTextGoesOn(editor, *area);
  Quietly([&] { FormatAreaLetters(*editor.m_physPage, area, defaultRun); });
  MergeAreaFonts(editor, *area, defaultRun);
  AddAreaLettersToPage(editor, area, defaultRun, editor.m_physPage.get());
  // The formatter gave the zone the area's own range; left so, it would be in the model only, and name other letters.
  if (area->m_pZone->m_Parent) FollowAreaText(*area);
  return true;
}

// By the area's content; for an area without any, the group that was made for it, in the page or not.
Ref<NupaLGroup> GroupOfNewArea(const NupaLogPage& page, const NupaLArea& area) {
  if (Ref<NupaLGroup> group = page.FindGroupOfNode(area).group) return group;
  return area.m_groupNode.As<NupaLGroup>();
}

void CommitArea(CRTPageFormatter& editor, const Ref<NupaLArea>& area) {
  if (area->IsPicture() && !AddPicture(*area)) return;
  const Ref<NupaLGroup> group = GroupOfNewArea(*editor.m_logPage, *area);
  if (group) group->m_groupLikeList.clear();
  if ((area->IsText() || area->IsTable()) && !AddText(editor, area)) return;

  WriteAndReport(editor, editor.m_physPage);
  if (area->m_Parent) WriteSubTree(*area);
  FillAreaGroup(editor, group, area);
  editor.ReportModified(area);
}

}  // namespace

void RequireTables(const ZoneAreaSets& changes) {
  for (const CZoneAreaSet& change : changes) {
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(change.m_newAreas)) {
      const bool hasTable = HasChildOfType(*area, NodeType::Table) || HasChildOfType(*area->m_pZone, NodeType::PTable);
      if (area->IsTable() && !hasTable) throw RECERR::RecognitionFailed;
    }
  }
}

void CommitNewAreas(CRTPageFormatter& editor, ZoneAreaSets& changes) {
  for (CZoneAreaSet& change : changes) {
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(change.m_newAreas)) CommitArea(editor, area);
    change.m_doneSteps |= ZES_AreasCompleted;
  }
}

void ReattachNewZones(const ZoneAreaSets& changes) {
  for (const CZoneAreaSet& change : changes) {
    for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_newZones)) {
      if (zone->m_pArea) zone->m_pArea->SetAttachedZone(zone);
    }
  }
}
