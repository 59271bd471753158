#include "editing/zones/ZoneCommands.h"

#include <algorithm>

#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "editing/Deletion.h"
#include "editing/NewAreaShapes.h"
#include "editing/NodeLookup.h"
#include "editing/zones/EditZones.h"

namespace {

// A table of this origin is left to the recogniser again when it gets another shape.
constexpr int32_t kOriginFoundAnew = 3;

// A rectangle whose sides are swapped would make zones and areas that no check accepts.
bool IsDrawable(const NupaShape& shape) {
  return std::ranges::all_of(shape.rects,
                             [](const tagRECT& rect) { return rect.left <= rect.right && rect.top <= rect.bottom; });
}

void Run(CRTPageFormatter& editor, ZoneEdit edit) {
  if (!IsDrawable(edit.newShape) || !IsDrawable(edit.cutRegion)) return editor.AddResult(RECERR::InvalidArgument);
  // A shape drawn past the page's edge is clipped as a resized object's is.
  edit.newShape = WithinThePage(edit.newShape, editor.m_physPage->m_PageSize);
  edit.cutRegion = WithinThePage(edit.cutRegion, editor.m_physPage->m_PageSize);
  EditZones(editor, edit);
  editor.AddResult(RECERR::Ok);
}

}  // namespace

void CreateZone(CRTPageFormatter& editor, const NupaShape& shape, _LE_ZONETYPE type, const RecognitionValues& values) {
  Run(editor, {.newShape = shape, .zoneType = type, .values = values, .cutRegion = shape});
}

void ChangeZoneType(CRTPageFormatter& editor, LS_OBJID zoneId, _LE_ZONETYPE type) {
  const Ref<NupaPZone> zone = FindZone(*editor.m_physPage, zoneId);
  if (!zone) return;
  const NupaShape shape = type == L_ZONE_TABLE && !zone->m_shape.IsRegular() ? NupaShape(zone->Box()) : zone->m_shape;
  Run(editor, {.newShape = shape, .zoneType = type, .cutRegion = shape, .editedZone = zone});
}

void ChangeZoneShape(CRTPageFormatter& editor, LS_OBJID zoneId, const NupaShape& shape) {
  const Ref<NupaPZone> zone = FindZone(*editor.m_physPage, zoneId);
  if (!zone) return editor.AddResult(RECERR::InvalidObject);
  const bool isTable = zone->m_zoneType == L_ZONE_TABLE;
  if (isTable && shape.rects.size() > 1) return editor.AddResult(RECERR::InvalidArgument);
  const _LE_ZONETYPE type = isTable && zone->m_Origin == kOriginFoundAnew ? L_ZONE_AUTO : zone->m_zoneType;
  Run(editor, {.newShape = shape, .zoneType = type, .cutRegion = zone->m_shape, .editedZone = zone});
}

void AddRect(CRTPageFormatter& editor, const NupaShape& shape, _LE_ZONETYPE type) {
  // Refused, as the zone builder refuses a text zone so drawn: a graphic one would be stored as a zone and a picture
  // area that are not boxes, and answered as done.
  if (!IsDrawable(shape)) return editor.AddResult(RECERR::GeneralError);
  Run(editor, {.newShape = shape, .zoneType = type, .cutRegion = shape, .addMode = true});
}

// A region with swapped sides overlaps nothing: it cuts no zone, and is answered as one that misses them all.
void SubRect(CRTPageFormatter& editor, const NupaShape& shape) {
  EditZones(editor, {.cutRegion = shape});
  editor.AddResult(RECERR::Ok);
}

void DeleteZone(CRTPageFormatter& editor, LS_OBJID zoneId) {
  DeleteZoneAndTextWithUndo(editor, FindZone(*editor.m_physPage, zoneId), Emptied::Remove, PartCodes::Omit);
  editor.AddResult(RECERR::Ok);
}
