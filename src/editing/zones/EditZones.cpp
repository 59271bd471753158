/*
 * Sorts what lies in an edit's region into zones that join the new ones, zones to cut and areas
 * that merely reach in, then turns these groups into changes and runs them through the zone passes
 * in a fixed order. The step flags on a change tell a pass what it can leave out. The change for
 * the drawn zones goes in first, because the final region is read from the front of the list.
 */
#include "editing/zones/EditZones.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/shared/UnionShapeOfNodes.h"
#include "editing/MakeRoom.h"
#include "editing/NewAreaShapes.h"
#include "editing/zones/ZonePasses.h"

namespace {

// What lies in the region of an edit.
struct Affected {
  CZoneAreaSet joining;
  NodeList cutZones;
  NodeList touchedAreas;  // they reach into the region, but their zones do not
};

bool MakesZones(const ZoneEdit& edit) { return edit.newShape.IsSet() && edit.zoneType != L_ZONE_IGNORE; }

bool JoinsNewZones(const Ref<NupaPZone>& zone, const ZoneEdit& edit) {
  // This holds one way only: drawing vertical text takes in plain text zones, while drawing plain
  // text does not take in vertical ones.
  const bool isSameKind =
      zone->m_zoneType == edit.zoneType || (edit.zoneType == L_ZONE_VERTICAL_TEXT && zone->m_zoneType == L_ZONE_TEXT);
  return MakesZones(edit) && (zone == edit.editedZone || (edit.addMode && isSameKind));
}

Affected FindAffected(const NupaLogPage& page, const ZoneEdit& edit) {
  Affected affected;
  for (const Ref<NupaLArea>& area :
       NodesOf<NupaLArea>(CollectPageAreaShapes(page).FindOverlappingNodes(edit.cutRegion))) {
    const Ref<NupaPZone> zone = area->m_pZone;
    if (!zone) continue;
    // The search goes by the shapes of areas, which can differ from those of their zones, so the
    // zone is tested on its own.
    if (!Overlaps(zone->m_shape, edit.cutRegion)) {
      if (MakesZones(edit)) affected.touchedAreas.push_back(area);
    } else if (JoinsNewZones(zone, edit)) {
      affected.joining.AddSourceZone(zone);
      affected.joining.AddSourceArea(area);
    } else {
      affected.cutZones.push_back(zone);
    }
  }
  return affected;
}

void AddNewZones(const NupaPhysPage& page, const ZoneEdit& edit, CZoneAreaSet& change) {
  // In add mode the drawn shape extends the joined zones; otherwise it replaces their shape and
  // they lend only their data.
  NupaShape outline = edit.addMode ? UnionShapeOfNodes(change.m_oldZones) : NupaShape();
  outline.AppendRects(edit.newShape);
  const std::list<NupaShape> pieces = outline.SplitIntoConnectedShapes(/*rebuild=*/true);
  for (const NupaShape& piece : pieces) {
    if (!piece.IsSet()) continue;
    const Ref<NupaPZone> zone = change.CreateZoneOnly();
    // Copied before the edit's own type and values are set, so that those win.
    if (!change.m_oldZones.empty()) zone->CopyZoneData(change.m_oldZones.front());
    if (!zone->m_pImage) zone->m_pImage = FindPageImageNode(page);
    // All pieces take their data from the same old zone, so an ID kept here could stand on several
    // of them.
    if (pieces.size() > 1) zone->m_appZoneID = NupaLArea::kNoAppZone;
    zone->m_shape = piece;
    zone->m_zoneType = edit.zoneType;
    if (edit.values.filter != 0) zone->m_filter = edit.values.filter;
    if (edit.values.fillingMethod != 0) zone->m_fillingMethod = edit.values.fillingMethod;
    if (edit.values.recognitionModule != 0) zone->m_recognitionModule = edit.values.recognitionModule;
  }
}

}  // namespace

void EditZones(CRTPageFormatter& editor, const ZoneEdit& edit) {
  const Affected affected = FindAffected(*editor.m_logPage, edit);
  ZoneAreaSets changes;
  if (MakesZones(edit)) {
    CZoneAreaSet& mainChange = changes.emplace_back(affected.joining);
    mainChange.m_doneSteps = ZES_OldZonesCut | ZES_AreasClipped;
    AddNewZones(*editor.m_physPage, edit, mainChange);
  }
  // These changes must be in the list before FillNewZones runs: it skips them, but reads from them
  // which areas are being rebuilt.
  BuildZoneAreaSets(changes, affected.cutZones, ZES_NewZonesFilled);
  // Nothing is caught: what the passes have done before a failure stays, and the command's undo level takes it back.
  CutOldZones(editor, changes, edit.cutRegion);
  FillNewZones(editor, changes);

  // Taken only after filling, which trims text zones to their letters and can put other zones in
  // place of the drawn ones.
  const NupaShape region = MakesZones(edit) ? UnionShapeOfNodes(changes.front().m_newZones) : edit.cutRegion;
  BuildDuplicateZoneAreaSets(changes, affected.touchedAreas, ZES_OldZonesCut | ZES_NewZonesFilled, &editor);
  ClipReplacementAreas(changes, region);
  SeparateSideBySideAreas(changes);
  RequireTables(changes);

  ReplaceZonesOfChanges(editor, changes);
  CutShapeFromObject(editor, editor.m_logPage, region);
  WidenNewAreas(*editor.m_logPage, changes);
  BreakOverlappedMultiColumns(editor, changes);
  CommitNewAreas(editor, changes);
}
