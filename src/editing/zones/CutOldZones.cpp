// What is left of the zones that an edit cuts into.
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/Deletion.h"
#include "editing/zones/NewZoneText.h"
#include "editing/zones/ZonePasses.h"
#include "editing/zones/ZoneRecognition.h"

namespace {

// False when the piece holds none of the zone's text.
bool AddPiece(CRTPageFormatter& editor, CZoneAreaSet& change, const Ref<NupaPZone>& oldZone, const NupaShape& zoneShape,
              const NupaShape& areaShape, CarriedText text) {
  const auto [zone, area] = change.CreateZoneAreaPair();
  zone->CopyZoneData(oldZone);
  zone->m_shape = zoneShape;
  zone->m_appZoneID = NupaLArea::kNoAppZone;
  area->SetAttachedZone(zone);
  area->m_shape = areaShape;
  // A numbered graphic zone too: it holds no letters, and a piece without letters would be dropped with its picture.
  if (IsPictureZone(zone->m_zoneType)) return true;

  if (!CarryLettersOver(*editor.m_physPage, *oldZone->m_pArea, *area, LetterOrder::AsOnPage, text)) {
    change.RemoveNew(zone, area);
    return false;
  }
  if (area->IsTable()) ParseTableZone(editor, *zone, area->m_letterArray);
  return true;
}

// False when the zone has to stay as it is.
bool CutZone(CRTPageFormatter& editor, CZoneAreaSet& change, const Ref<NupaPZone>& zone, const NupaShape& cutShape) {
  NupaShape remainder = zone->m_shape;
  remainder.SubtractAllRects(cutShape, Subtraction::Free);
  const std::list<NupaShape> pieces = remainder.SplitIntoConnectedShapes(/*rebuild=*/true);
  const auto isIrregular = [](const NupaShape& piece) { return piece.IsSet() && !piece.IsRegular(); };
  if (zone->m_zoneType == L_ZONE_TABLE && std::ranges::any_of(pieces, isIrregular)) return false;

  if (pieces.size() > 1) {
    const CarriedText text = zone->m_zoneType == L_ZONE_TEXT ? CarriedText::Reflowed : CarriedText::AsItIs;
    for (const NupaShape& piece : pieces) {
      if (piece.IsSet()) AddPiece(editor, change, zone, piece, piece, text);
    }
    change.m_doneSteps = ZES_NewZonesFilled;
  } else if (pieces.size() == 1 && !remainder.IsSet()) {
    DeleteZoneWithUndo(editor, zone, Emptied::Remove, PartCodes::Add);
  } else if (pieces.size() == 1 &&
             AddPiece(editor, change, zone, remainder, zone->m_pArea->m_shape, CarriedText::WithBullets)) {
    change.m_doneSteps = ZES_NewZonesFilled;
  }
  return true;
}

// False when no old zone is left in the change.
bool CutChange(CRTPageFormatter& editor, CZoneAreaSet& change, const NupaShape& cutShape) {
  change.ClearNew();
  for (const Ref<NupaPZone>& zone : NodesOf<NupaPZone>(change.m_oldZones)) {
    if (!zone->m_pArea || CutZone(editor, change, zone, cutShape)) continue;
    // An old zone without a successor would be deleted.
    EraseNode(change.m_oldZones, zone);
    EraseNode(change.m_oldAreas, zone->m_pArea);
  }
  TrimNewTextZones(change, /*setAreaShape=*/true);
  change.m_doneSteps |= ZES_OldZonesCut;
  return !change.m_oldZones.empty();
}

}  // namespace

void CutOldZones(CRTPageFormatter& editor, ZoneAreaSets& changes, const NupaShape& cutShape) {
  for (auto change = changes.begin(); change != changes.end();) {
    const bool stays = change->IsDone(ZES_OldZonesCut) || CutChange(editor, *change, cutShape);
    change = stays ? std::next(change) : changes.erase(change);
  }
}
