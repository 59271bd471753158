// The commands that keep a zone and its area and build what is in them anew.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "dorvu/Zone.h"
#include "editing/AreaFonts.h"
#include "editing/AreaText.h"
#include "editing/Edits.h"
#include "editing/KeepParagraphLinks.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/undo/NodeUndoElements.h"
#include "editing/zones/NewAreaContent.h"
#include "editing/zones/TableCells.h"
#include "editing/zones/ZoneRecognition.h"

namespace {

// How the logical fonts of the rebuilt text reach the page.
enum class AreaFonts { Merged, Moved };

// Replaces the content of an area that stays in the page.
class AreaRebuild {
 public:
  // Takes the old content away. The area's attributes are recorded by the caller.
  AreaRebuild(CRTPageFormatter& editor, const Ref<NupaLArea>& area, LetterArray letters)
      : m_editor(editor), m_area(area), m_group(AreaGroupOf(*editor.m_logPage, *area)) {
    EmptyAreaGroup(editor, m_group);
    // Every child, not only the paragraphs and tables: one only unlinked, a picture say, would stay in the store.
    for (const NupaNodePtr& child : NodesOf(area->m_list)) RemoveNodeWithUndo(editor, child);
    area->m_letterArray = std::move(letters);
  }

  // In the model only.
  void Format() {
    NoteWhereTextGoesOn(m_editor, *m_area);
    FormatAreaLetters(*m_editor.m_physPage, m_area, m_defaultRun);
  }

  // Undoes the whole command.
  void Abandon() {
    for (const NupaNodePtr& child : NodesOf(m_area->m_list)) UnlinkNode(child);
    m_area->m_letterArray.Free();
    m_editor.m_undoList.RollBackLevel();
  }

  void Store(AreaFonts fonts) {
    if (fonts == AreaFonts::Merged) {
      MergeAreaFonts(m_editor, *m_area, m_defaultRun);
    } else {
      MoveAreaFontsToPage(m_editor, *m_area);
    }
    AddAreaLettersToPage(m_editor, m_area, m_defaultRun);
    // The formatter gave the zone the area's own range; left so, it would be in the model only, and name other letters.
    FollowAreaText(*m_area);
    WriteSubTree(*m_area);
    m_editor.ReportModified(m_area);
    for (const NupaNodePtr& child : m_area->m_list) {
      if (NupaLArea::kParalike.Contains(child->GetType())) RecordNewNode(m_editor, child);
    }
    FillAreaGroup(m_editor, m_group, m_area);
  }

 private:
  CRTPageFormatter& m_editor;
  Ref<NupaLArea> m_area;
  Ref<NupaLGroup> m_group;
  Ref<NupaTextRun> m_defaultRun = MakeNode<NupaTextRun>();
};

// The table that the store has for the zone now, outside the tree; null when it has none.
Ref<NupaPTable> LoadTableFromStore(const NupaPZone& zone) {
  const Ref<NupaPTable> table = MakeNode<NupaPTable>();
  L_PZGetPTableId(zone.m_ownID, &table->m_ownID);
  if (!table->IsInStore()) return nullptr;
  table->SetStorage(zone.m_storage);
  table->Load({});
  return table;
}

// The old table's store object is left alone: the client has made it the new one, or deleted it.
void ReloadZone(CRTPageFormatter& editor, const Ref<NupaPZone>& zone, const Ref<NupaPTable>& newTable) {
  const Ref<NupaPTable> oldTable = FindFirstNode<NupaPTable>(*zone);
  if (oldTable) {
    AnnounceDeletion(editor, oldTable);
    editor.m_undoList.NewDeleteElement(oldTable);
    UnlinkNode(oldTable);
    oldTable->ClearStoreIds();
  }
  RecordAttributes(editor, zone);
  zone->LoadAttributes();
  if (zone->m_shape.rects.empty()) zone->m_shape.AddRect(zone->Box());
  if (!newTable) return;

  if (oldTable) CarryCellColorsOver(*oldTable, *newTable);
  AppendChildNode(*zone, newTable);
  RecordNewNode(editor, newTable);
  // With the cells: written with the zone's attributes alone, their new colours would stay in the model.
  WriteSubTree(*zone);
  editor.ReportModified(zone);
}

}  // namespace

void ChangeZoneContent(CRTPageFormatter& editor, LS_OBJID zoneId, const RecognitionValues& values) {
  const Ref<NupaPZone> zone = FindZone(*editor.m_physPage, zoneId);
  if (!zone || zone->m_zoneType == L_ZONE_GRAPHIC) return editor.AddResult(RECERR::NotSupported);
  if (RecognitionValuesOf(*zone) == values) return editor.AddResult(RECERR::Ok);
  const Ref<NupaLArea> area = zone->m_pArea;
  const bool isTableZone = zone->m_zoneType == L_ZONE_TABLE;
  const Ref<NupaPTable> table = isTableZone ? FindChildOfType(*zone, NodeType::PTable).As<NupaPTable>() : nullptr;
  // Rebuilding would drop a picture from the model alone, with nothing to bring it back, and the logical table of a
  // table zone without a grid would be built from nothing: both are refused like a zone without a text area.
  if (!area || area->IsPicture() || (isTableZone && !table)) return editor.AddResult(RECERR::NotSupported);

  LetterArray letters = RecognizeZoneLetters(editor, *zone, values);
  RecordAttributes(editor, area);
  if (letters.empty()) return;  // nothing was read: the area keeps its text, and the command gives no code
  // Only now: a command that ends before it leaves the model's shape as the store has it.
  zone->m_shape = KernelShapeOf(*zone);

  AreaRebuild rebuild(editor, area, std::move(letters));
  if (table) AddLogicalTable(*area, table);
  RecordAttributes(editor, zone);
  for (const NupaNodePtr& cell : CollectNodesOfType(*zone, NodeType::PCell)) RecordAttributes(editor, cell);
  zone->m_filter = values.filter;
  zone->m_fillingMethod = values.fillingMethod;
  zone->m_recognitionModule = values.recognitionModule;
  WriteAndReport(editor, zone);

  Quietly([&] { rebuild.Format(); });
  rebuild.Store(AreaFonts::Merged);
  editor.AddResult(RECERR::Ok);
}

void ChangeTableGrids(CRTPageFormatter& editor, LS_OBJID zoneId) {
  const Ref<NupaPZone> zone = FindZone(*editor.m_physPage, zoneId);
  const Ref<NupaLArea> area = zone && zone->m_zoneType == L_ZONE_TABLE ? zone->m_pArea : nullptr;
  if (!area || area->m_list.empty()) return editor.AddResult(RECERR::NotSupported);

  area->RecalcRange();
  const _LS_COUNTRANGE range = area->m_Range;
  LetterArray& pageLetters = editor.m_physPage->m_letterArray;
  const Ref<NupaPTable> table = LoadTableFromStore(*zone);
  if (!table) {
    ReloadZone(editor, zone, table);
    return editor.AddResult(RECERR::NotSupported);
  }
  // The line ends that are found get marked in the page's own letters.
  LetterArray letters = LettersByCells(pageLetters, range, *table);
  editor.m_pageRanges.insert({range.low, std::min(range.high, pageLetters.Count())});

  // In this order, undo has the old physical table back when the old logical one is written.
  RecordAttributes(editor, area);
  AreaRebuild rebuild(editor, area, std::move(letters));
  ReloadZone(editor, zone, table);
  // A grid whose cells hold no letter is refused only now: the old content has gone, and undo brings it back.
  if (area->m_letterArray.empty()) return editor.AddResult(RECERR::NotSupported);
  AddLogicalTable(*area, table);
  try {
    rebuild.Format();
  } catch (...) {
    rebuild.Abandon();
    throw;
  }
  rebuild.Store(AreaFonts::Moved);
  editor.AddResult(RECERR::Ok);
}
