// Makes one area, with one zone, out of the areas in some top-level objects.
#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/AreaLetters.h"
#include "editing/CLineList.h"
#include "editing/MakeRoom.h"
#include "editing/NewAreaShapes.h"
#include "editing/NodeLookup.h"
#include "editing/zones/NewZoneText.h"
#include "editing/zones/ZonePasses.h"
#include "editing/zones/ZoneRecognition.h"

namespace {

constexpr auto kSelected = CTLOShapeObjects::kSelected;
constexpr auto kOther = CTLOShapeObjects::kOther;

// False for a node that is not in the list.
bool Select(CTLOShapeObjects& shapes, const NupaNodePtr& node) {
  const auto entry = shapes.Find(node);
  if (entry == shapes.end()) return false;
  entry->tag = kSelected;
  return true;
}

// The box around the selected zones or, when another zone is in that, just their outline. Unset when neither will do.
NupaShape ChooseShape(const NodeList& selectedZones, CTLOShapeObjects& zones, _LE_AREATYPE type) {
  NupaShape outline;
  for (const NupaNodePtr& zone : selectedZones) {
    // A copy: normalised in place, the shape of a zone that stays, when the area is refused, would differ from the
    // zone's stored shape.
    NupaShape chain = zone->m_shape;
    chain.NormalizeRects();
    outline.AppendRects(chain);
  }
  outline.NormalizeRects();
  OptimizeShape(outline);

  const auto isFree = [&zones](const NupaShape& shape) { return zones.FindOverlappingNodes(shape, kOther).empty(); };
  if (NupaShape box(outline.boundingRect); isFree(box)) return box;
  return type != L_AREA_TABLE && isFree(outline) ? outline : NupaShape();
}

// The other areas that reach into the shape; nothing when the zone of one does too.
std::optional<NodeList> AreasToCutBack(CTLOShapeObjects& areas, const NupaShape& shape) {
  NodeList found;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(areas.FindOverlappingNodes(shape, kOther))) {
    if (!area->m_pZone) continue;
    if (Overlaps(area->m_pZone->m_shape, shape)) return std::nullopt;
    found.push_back(area);
  }
  return found;
}

// A picture is read as text.
void GatherAreaLetters(CRTPageFormatter& editor, NupaLArea& area, LetterArray& letters) {
  if (area.IsPicture()) {
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->CopyZoneData(area.m_pZone);
    for (const ZoneAreaPair& found : RecognizeZone(editor, *zone, L_ZONE_TEXT)) {
      letters.Append(found.area->m_letterArray);
    }
    return;
  }
  area.RecalcRange();
  LetterArray& pageLetters = editor.m_physPage->m_letterArray;
  if (IsLetterRangeOf(pageLetters, area.m_Range)) {
    // The text of an area split off from between this one's paragraphs is gathered with that area: taken here as
    // well, it would be stored twice.
    LetterArray own;
    AppendOwnLetters(pageLetters.Slice(area.m_Range.low, area.m_Range.high), area, own);
    CopyRangeLetters(own, {0, own.Count()}, letters);
  } else {
    CopyRangeLetters(pageLetters, area.m_Range, letters);
  }
  CleanLetters(letters, BlankLines::Remove);
}

_LE_ZONETYPE ZoneTypeFor(_LE_AREATYPE type) {
  if (type == L_AREA_PICTURE) return L_ZONE_GRAPHIC;
  return type == L_AREA_TABLE ? L_ZONE_TABLE : L_ZONE_TEXT;
}

void AddMergedArea(CRTPageFormatter& editor, CZoneAreaSet& change, const NupaShape& shape, _LE_AREATYPE type) {
  const auto [zone, area] = change.CreateZoneAreaPair();
  zone->CopyZoneData(change.m_oldZones.front());
  if (!zone->m_pImage) zone->m_pImage = FindPageImageNode(*editor.m_physPage);
  zone->m_appZoneID = NupaLArea::kNoAppZone;
  zone->m_shape = shape;
  zone->m_zoneType = ZoneTypeFor(type);
  area->SetAttachedZone(zone);
  if (area->IsPicture()) return;

  LetterArray letters;
  for (const Ref<NupaLArea>& source : NodesOf<NupaLArea>(change.m_oldAreas)) {
    GatherAreaLetters(editor, *source, letters);
  }
  CopyRangeLetters(letters, {0, letters.Count()}, area->m_letterArray);
  // A list marker is kept as an attribute of its paragraph and not among the page's letters: left out here, the new
  // text or table area would lose the markers that the page showed in front of its items.
  for (const Ref<NupaLArea>& source : NodesOf<NupaLArea>(change.m_oldAreas)) {
    if (!source->IsPicture()) InsertBulletLettersByPlace(editor.m_physPage->m_letterArray, *source, *area);
  }
  if (area->IsTable()) ParseTableZone(editor, *zone, area->m_letterArray);
}

// Adds no result when there is nothing to do, nor when a zone is in the way that the choice of the shape did not see.
void CreateArea(CRTPageFormatter& editor, const ObjIdList& ids, _LE_AREATYPE type) {
  NodeList selection;
  CollectSelectedNodes(*editor.m_logPage, ids, selection, NodeType::Area);
  if (selection.empty() || (selection.size() == 1 && selection.front().As<NupaLArea>()->m_Type == type)) return;

  CTLOShapeObjects areas = CollectPageAreaShapes(*editor.m_logPage);
  CTLOShapeObjects zones = CollectPageZoneShapes(*editor.m_physPage);
  ZoneAreaSets changes;
  CZoneAreaSet& mainChange = changes.emplace_back();
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(selection)) {
    if (!Select(areas, area) || !Select(zones, area->m_pZone)) continue;
    mainChange.AddSourceZone(area->m_pZone);
    mainChange.AddSourceArea(area);
  }
  const NupaShape shape = ChooseShape(mainChange.m_oldZones, zones, type);
  if (!shape.IsSet()) return editor.AddResult(RECERR::InvalidArgument);
  const std::optional<NodeList> cutAreas = AreasToCutBack(areas, shape);
  if (!cutAreas) return;

  AddMergedArea(editor, mainChange, shape, type);
  mainChange.m_doneSteps = ZES_OldZonesCut | ZES_NewZonesFilled | ZES_AreasClipped;
  BuildDuplicateZoneAreaSets(changes, *cutAreas, ZES_OldZonesCut | ZES_NewZonesFilled, &editor);
  ClipReplacementAreas(changes, shape);
  RequireTables(changes);

  ReplaceZonesOfChanges(editor, changes);
  CutShapeFromObject(editor, editor.m_logPage, shape);
  WidenNewAreas(*editor.m_logPage, changes);
  CommitNewAreas(editor, changes);
  editor.AddResult(RECERR::Ok);
}

}  // namespace

// The handler's 0 closes whatever the builder answered. The builder answers its own failures, as the area worker owns
// their handling: a failure stands before the closing 0, as a refusal does.
void CreateAreaOfType(CRTPageFormatter& editor, const ObjIdList& ids, _LE_AREATYPE type) {
  try {
    CreateArea(editor, ids, type);
  } catch (...) {
    editor.AddResult(RECERR::GeneralError);
  }
  editor.AddResult(RECERR::Ok);
}

void CreateTableArea(CRTPageFormatter& editor, const ObjIdList& ids) { CreateAreaOfType(editor, ids, L_AREA_TABLE); }
void CreatePictureArea(CRTPageFormatter& editor, const ObjIdList& ids) {
  CreateAreaOfType(editor, ids, L_AREA_PICTURE);
}
void CreateTextArea(CRTPageFormatter& editor, const ObjIdList& ids) { CreateAreaOfType(editor, ids, L_AREA_TEXT); }
