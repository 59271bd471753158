#include "DFormat/structure/SplitOffArea.h"

#include "DFormat/core/CheckedOpen.h"
#include "DFormat/reader/CDFReader.h"
#include "DFormat/structure/MemberGroups.h"
#include "DFormat/structure/MoveObject.h"
#include "dorvu/Store.h"

namespace {

constexpr const DFReporter& kReporter = kReplaceReporter;
constexpr int32_t kNoAppZoneId = -1;

// How a kind of container is walked, and how it gets a new child.
struct Placement {
  RECERR (*init)(LS_OBJID, L_ITERATOR, bool);
  const char* initText;
  RECERR (*next)(LS_OBJID, LS_OBJID*, L_OBJTYPE*, L_ITERATOR);
  const char* nextText;
  LS_OBJID (*insert)(LS_OBJID, LS_OBJID);
  const char* insertText;
};

RECERR NextZone(LS_OBJID physicalPage, LS_OBJID* zone, L_OBJTYPE* /*type*/, L_ITERATOR iterator) {
  return L_PPGNextPZoneId(physicalPage, zone, iterator);
}

constexpr Placement kAreaInFrame{
    L_LFRInitLArealikeIterator, "L_LFRInitLArealikeIterator( parentOfAreaId , NULL , L_FALSE )",
    L_LFRNextLArealikeId,       "L_LFRNextLArealikeId( parentOfAreaId , &tempId , &objType , NULL )",
    L_LFRInsertLArea,           "newAreaId = L_LFRInsertLArea( parentOfAreaId , lastId)",
};
constexpr Placement kAreaInColumn{
    L_LCOLInitLAreaIterator, "L_LCOLInitLAreaIterator( parentOfAreaId , NULL , L_FALSE )",
    L_LCOLNextLAreaId,       "L_LCOLNextLAreaId( parentOfAreaId , &tempId , &objType , NULL )",
    L_LCOLInsertLArea,       "newAreaId = L_LCOLInsertLArea( parentOfAreaId , lastId )",
};
constexpr Placement kAreaOnPage{
    L_LPGInitArealikeIterator, "L_LPGInitArealikeIterator( parentOfAreaId , NULL , L_FALSE )",
    L_LPGNextArealikeId,       "L_LPGNextArealikeId( parentOfAreaId , &tempId , &objType , NULL )",
    L_LPGInsertLArea,          "newAreaId = L_LPGInsertLArea( parentOfAreaId , lastId )",
};
constexpr Placement kGroupInArticle{
    L_LARTInitLGrouplikeIterator, "L_LARTInitLGrouplikeIterator( parentId , NULL , L_FALSE )",
    L_LARTNextLGrouplikeId,       "L_LARTNextLGrouplikeId( parentId , &tempId , &objType , NULL )",
    L_LARTInsertLGroup,           "newGroupId = L_LARTInsertLGroup( parentId , lastId )",
};
constexpr Placement kGroupInGroup{
    L_LGInitLGrouplikeIterator, "L_LGInitLGrouplikeIterator( parentId , NULL , L_FALSE )",
    L_LGNextLGrouplikeId,       "L_LGNextLGrouplikeId( parentId , &tempId , &objType , NULL )",
    L_LGInsertLGroup,           "newGroupId = L_LGInsertLGroup( parentId , lastId )",
};
constexpr Placement kZoneOnPage{
    L_PPGInitPZoneIterator,
    "L_PPGInitPZoneIterator( pagePtr->m_physicalPage , NULL , L_FALSE )",
    NextZone,
    "L_PPGNextPZoneId( pagePtr->m_physicalPage , &tempId , NULL )",
    L_PPGInsertPZone,
    "newZoneId = L_PPGInsertPZone( pagePtr->m_physicalPage , lastId)",
};

const Placement& AreaPlacement(L_OBJTYPE containerType) {
  if (containerType == L_OT_LFRAMED) return kAreaInFrame;
  return containerType == L_OT_LCOLUMN ? kAreaInColumn : kAreaOnPage;
}

const Placement& GroupPlacement(L_OBJTYPE containerType) {
  return containerType == L_OT_LARTICLE ? kGroupInArticle : kGroupInGroup;
}

// Null for the first child; the last child for an object that is none.
LS_OBJID ChildBefore(const Placement& calls, LS_OBJID container, LS_OBJID object) {
  LS_OBJID previous;
  for (const TypedObjId& child :
       CheckedChildren(kReporter, container, calls.init, calls.initText, calls.next, calls.nextText)) {
    if (child.id == object) break;
    previous = child.id;
  }
  return previous;
}

LS_OBJID InsertBeside(const Placement& calls, LS_OBJID container, LS_OBJID sibling, RunSide side) {
  const LS_OBJID after = side == RunSide::After ? sibling : ChildBefore(calls, container, sibling);
  return kReporter.CheckId(calls.insert(container, after), calls.insertText);
}

void MoveObjects(CPageInfo& page, LS_OBJID oldArea, const SplitOffObjects& made, std::span<const TypedObjId> objects) {
  LS_OBJID lastInArea;
  LS_OBJID lastInGroup;
  for (const TypedObjId& object : objects) {
    MoveObject(oldArea, made.area, std::exchange(lastInArea, object.id), object.id);
    const LS_OBJID oldGroup = FindListingGroup(page, object.id);
    if (!oldGroup) continue;  // it stays out of the reading order
    MoveObject(oldGroup, made.group, std::exchange(lastInGroup, object.id), object.id);
    RecordListingGroup(page, object.id, made.group);
  }
}

NupaShape PartBeyondRun(const NupaShape& shape, const AreaRun& run, RunSide side) {
  return side == RunSide::Before ? ShapePartAbove(shape, run.upperLimit) : ShapePartBelow(shape, run.lowerLimit);
}

// What the objects take of a shape of the old area or zone.
class PieceShaper {
 public:
  PieceShaper(const CPageInfo& page, const AreaRun& run, RunSide side, std::span<const TypedObjId> objects,
              PiecePlace place)
      : m_run(run), m_side(side) {
    if (place != PiecePlace::AroundItsObjects) return;
    m_box = BoxAroundObjects(page, objects);
  }

  NupaShape operator()(const NupaShape& shape) const { return m_box ? *m_box : PartBeyondRun(shape, m_run, m_side); }

 private:
  const AreaRun& m_run;
  RunSide m_side;
  std::optional<NupaShape> m_box;
};

struct AttributeCopier {
  LS_OBJID from;
  LS_OBJID to;

  template <class Value, class Setter>
  void operator()(RECERR (*get)(LS_OBJID, Value*), const char* getText, Setter set, const char* setText,
                  int line = __builtin_LINE()) const {
    Value value{};
    kReporter.Check(get(from, &value), getText, line);
    kReporter.Check(set(to, value), setText, line);
  }
};

// Returns the original shape that the new area was given.
NupaShape CopyAreaAttributes(const CPageInfo& page, const AreaRun& run, const PieceShaper& shapeOf, LS_OBJID area,
                             std::span<const TypedObjId> objects) {
  const AttributeCopier copy{run.area, area};
  copy(L_LAGetType, "L_LAGetType( areaId, &aType )", L_LASetType, "L_LASetType( newAreaId, aType )");
  NupaShape shape = shapeOf(run.areaShape);
  // As its zone below: text that moves out on one side of the run but stands on the other, a note beside it, would
  // have an area with no place on the page, or one away from all of its letters. The area takes the box around them.
  if (!shape.IsSet() || MissesTheLettersOf(page, shape, objects)) {
    if (NupaShape box = BoxAroundObjects(page, objects); box.IsSet()) shape = std::move(box);
  }
  kReporter.Check(L_LASetShape(area, shape.ToStore()), "L_LASetShape( newAreaId, tempShape )");

  _LS_SHAPE fromStore;
  kReporter.Check(L_LAGetOriginalShape(run.area, &fromStore), "L_LAGetOriginalShape( areaId, &aShape )");
  NupaShape originalShape = shapeOf(NupaShape(fromStore));
  kReporter.Check(L_LASetOriginalShape(area, originalShape.ToStore()), "L_LASetOriginalShape( newAreaId, tempShape )");

  copy(L_LAGetAnchor, "L_LAGetAnchor( areaId, &anAnchor )", L_LASetAnchor, "L_LASetAnchor( newAreaId, anAnchor )");
  copy(L_LAGetBackgroundColor, "L_LAGetBackgroundColor( areaId, &aColor )", L_LASetBackgroundColor,
       "L_LASetBackgroundColor( newAreaId, aColor )");
  copy(L_LAGetBorder, "L_LAGetBorder( areaId, &aBorder )", L_LASetBorder, "L_LASetBorder( newAreaId, aBorder )");
  return originalShape;
}

void CopyZoneAttributes(LS_OBJID oldZone, LS_OBJID zone) {
  const AttributeCopier copy{oldZone, zone};
  copy(L_PZGetType, "L_PZGetType( zoneId, &aZoneType )", L_PZSetType, "L_PZSetType( newZoneId, aZoneType )");
  copy(L_PZGetOrigin, "L_PZGetOrigin( zoneId, &aZoneOrigin )", L_PZSetOrigin,
       "L_PZSetOrigin( newZoneId, aZoneOrigin )");
  copy(L_PZGetPImageId, "L_PZGetPImageId( zoneId, &anImageId )", L_PZSetPImageId,
       "L_PZSetPImageId( newZoneId, anImageId )");
  copy(L_PZGetLanguage, "L_PZGetLanguage( zoneId, &aLang )", L_PZSetLanguage, "L_PZSetLanguage( newZoneId, aLang )");
  copy(L_PZGetBackgroundColor, "L_PZGetBackgroundColor( zoneId, &aColor )", L_PZSetBackgroundColor,
       "L_PZSetBackgroundColor( newZoneId, aColor )");
  copy(L_PZGetFilter, "L_PZGetFilter( zoneId , &aContents )", L_PZSetFilter, "L_PZSetFilter( newZoneId, aContents )");
  copy(L_PZGetAppZoneId, "L_PZGetAppZoneId( zoneId, &anAppZoneId )", L_PZSetAppZoneId,
       "L_PZSetAppZoneId( newZoneId, anAppZoneId )");
}

void SetZoneDefaults(LS_OBJID zone) {
  kReporter.Check(L_PZSetType(zone, L_ZONE_TEXT), "L_PZSetType( newZoneId, L_ZONE_TEXT )");
  kReporter.Check(L_PZSetOrigin(zone, L_ZO_AUTODETECT), "L_PZSetOrigin( newZoneId, L_ZO_AUTODETECT )");
  kReporter.Check(L_PZSetPImageId(zone, L_NULL_ID), "L_PZSetPImageId( newZoneId, L_NULL_ID )");
  kReporter.Check(L_PZSetLanguage(zone, LANG_AUTO), "L_PZSetLanguage( newZoneId, LANG_AUTO )");
  kReporter.Check(L_PZSetBackgroundColor(zone, L_C_DefBackground),
                  "L_PZSetBackgroundColor( newZoneId, L_C_DefBackground )");
  kReporter.Check(L_PZSetFilter(zone, FILTER_ALL), "L_PZSetFilter( newZoneId, FILTER_ALL )");
  kReporter.Check(L_PZSetAppZoneId(zone, kNoAppZoneId), "L_PZSetAppZoneId( newZoneId, -1 )");
}

void TransferAttributes(const CPageInfo& page, const AreaRun& run, const PieceShaper& shapeOf,
                        const SplitOffObjects& made, std::span<const TypedObjId> objects) {
  const NupaShape originalShape = CopyAreaAttributes(page, run, shapeOf, made.area, objects);
  const std::optional<_LS_COUNTRANGE> range = TextRangeOf(objects);

  if (run.zone) {
    CopyZoneAttributes(run.zone, made.zone);
  } else {
    SetZoneDefaults(made.zone);
  }
  NupaShape zoneShape = run.zone ? shapeOf(run.zoneShape) : originalShape;
  // The cut gives what follows the run the part below it, and what comes before the part above. Text that follows the
  // run but stands higher on the page, a note beside it, can leave nothing of the zone: it would name the text's
  // letters and have no place on the page. On a page formatted again after an edit, text can stand outside the zone
  // and area that the run put it in, and what is left of the zone lies away from all of its letters. The zone takes
  // the box around that text, as the area does: the boxes of its paragraphs, with gaps between, make no zone.
  if (range && (!zoneShape.IsSet() || MissesTheLettersOf(page, zoneShape, objects))) {
    zoneShape = BoxAroundObjects(page, objects);
  }
  kReporter.Check(L_PZSetShape(made.zone, zoneShape.ToStore()), "L_PZSetShape( newZoneId, tempShape )");
  if (range) kReporter.Check(L_PZSetRange(made.zone, *range), "L_PZSetRange( newZoneId, range )");
  kReporter.Check(L_PZSetLObjId(made.zone, made.area), "L_PZSetLObjId( newZoneId, newAreaId )");

  kReporter.Check(L_LGSetType(made.group, L_GT_AREA), "L_LGSetType( newGroupId , L_GT_AREA)");
  const AttributeCopier copy{run.areaGroup, made.group};
  copy(L_LGGetLevel, "L_LGGetLevel( currentAreaGroup , &aLevel)", L_LGSetLevel, "L_LGSetLevel( newGroupId , aLevel )");
}

}  // namespace

SplitOffObjects SplitOffArea(CPageInfo& page, const AreaRun& run, RunSide side, std::span<const TypedObjId> objects,
                             PiecePlace place) {
  SplitOffObjects made;
  made.area = InsertBeside(AreaPlacement(run.container.type), run.container.id, run.area, side);
  CheckedOpen openedArea(kReporter, made.area, L_LACloseLArea, CheckedOpen::kLeaveOpen);

  TypedObjId& parent = made.groupContainer;
  kReporter.Check(L_LOGetParentId(run.areaGroup, &parent.id), "L_LOGetParentId( currentAreaGroup , &parentId )");
  parent.type = L_GetObjType(parent.id);
  made.group = InsertBeside(GroupPlacement(parent.type), parent.id, run.areaGroup, side);
  CheckedOpen openedGroup(kReporter, made.group, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);

  made.zone = InsertBeside(kZoneOnPage, page.m_physicalPage, run.zone, side);
  CheckedOpen openedZone(kReporter, made.zone, L_PZClosePZone, CheckedOpen::kLeaveOpen);
  page.m_areaZones.emplace(made.area, made.zone);

  MoveObjects(page, run.area, made, objects);
  TransferAttributes(page, run, PieceShaper(page, run, side, objects, place), made, objects);

  openedArea.Close("L_LACloseLArea(newAreaId)");
  openedZone.Close("L_PZClosePZone(newZoneId)");
  openedGroup.Close("L_LGCloseLGroup(newGroupId)");
  return made;
}
