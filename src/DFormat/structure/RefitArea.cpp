#include "DFormat/structure/RefitArea.h"

#include "dorvu/Store.h"

namespace {

struct SpaceCall {
  L_OBJTYPE type;
  RECERR (*set)(LS_OBJID, int32_t);
  const char* text;
};

constexpr SpaceCall kSpaceBefore[] = {
    {L_OT_LPARA, L_LPSetSpaceBefore, "L_LPSetSpaceBefore( it->second , 0 )"},
    {L_OT_LPICTURE, L_LPISetSpaceBefore, "L_LPISetSpaceBefore( it->second , 0 )"},
    {L_OT_LTABLE, L_LTSetSpaceBefore, "L_LTSetSpaceBefore( it->second , 0 )"},
};
constexpr SpaceCall kSpaceAfter[] = {
    {L_OT_LPARA, L_LPSetSpaceAfter, "L_LPSetSpaceAfter( it->second , 0 )"},
    {L_OT_LPICTURE, L_LPISetSpaceAfter, "L_LPISetSpaceAfter( it->second , 0 )"},
    {L_OT_LTABLE, L_LTSetSpaceAfter, "L_LTSetSpaceAfter( it->second , 0 )"},
};

void ClearSpace(LS_OBJID member, std::span<const SpaceCall> calls) {
  const auto call = std::ranges::find(calls, L_GetObjType(member), &SpaceCall::type);
  if (call != calls.end()) kReplaceReporter.Check(call->set(member, 0), call->text);
}

NupaShape WithinBand(const NupaShape& shape, const AreaRun& run) {
  return ShapePartAbove(ShapePartBelow(shape, run.upperLimit), run.lowerLimit);
}

// What the area or zone keeps of its shape: the run's band, or the box around the objects that stayed.
class RefitShaper {
 public:
  RefitShaper(const CPageInfo& page, const AreaRun& run, std::span<const TypedObjId> stayed, PiecePlace place)
      : m_run(run) {
    if (place != PiecePlace::AroundItsObjects) return;
    m_box = BoxAroundObjects(page, stayed);
  }

  NupaShape operator()(const NupaShape& shape) const { return m_box ? *m_box : WithinBand(shape, m_run); }

 private:
  const AreaRun& m_run;
  std::optional<NupaShape> m_box;
};

void RefitZone(CPageInfo& page, const AreaRun& run, std::span<const TypedObjId> stayed, const RefitShaper& shapeOf) {
  NupaShape shape = shapeOf(run.zoneShape);
  // The band of the run can leave nothing of the zone, or only a part away from all of the run's letters: on a page
  // formatted again after an edit, a paragraph can stand in an area whose zone lies elsewhere, or its box can hold its
  // top below its bottom. The zone would name the run's letters and have no place on the page where they stand; it
  // takes the box around those letters.
  if (!shape.IsSet() || MissesTheLettersOf(page, shape, stayed)) shape = BoxAroundLettersOf(page, stayed);
  kReplaceReporter.Check(L_PZSetShape(run.zone, shape.ToStore()), "L_PZSetShape( zoneId, tempShape )");
  if (const auto record = page.m_zoneInfos.find(run.zone); record != page.m_zoneInfos.end()) {
    record->second.rect = shape.boundingRect;
  }
  if (const auto range = TextRangeOf(stayed)) {
    kReplaceReporter.Check(L_PZSetRange(run.zone, *range), "L_PZSetRange( zoneId, newAreaRange )");
  }
}

}  // namespace

void RefitArea(CPageInfo& page, const AreaRun& run, std::span<const TypedObjId> stayed, PiecePlace place) {
  const RefitShaper shapeOf(page, run, stayed, place);
  const NupaShape shape = shapeOf(run.areaShape);
  kReplaceReporter.Check(L_LASetShape(run.area, shape.ToStore()), "L_LASetShape( areaId, tempShape )");
  if (run.zone) RefitZone(page, run, stayed, shapeOf);
  ClearSpace(run.highestMember, kSpaceBefore);
  ClearSpace(run.lowestMember, kSpaceAfter);
}
