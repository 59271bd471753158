/*
 * Gives an area a new shape and fits its content to it. ReshapeArea compares the old and new
 * bounds, stores the new shape and then either has ReflowArea work the paragraph formats out anew
 * or moves indents, spacings and tab stops by the growth of each side. The shift is also the
 * fallback when the reflow fails. The shape is stored before either of them, because the reflow
 * reads the area as it then stands in the store.
 */
#include "DFormat/headerfooter/apply/ReshapeArea.h"

#include <algorithm>

#include "DFormat/core/CheckedChildren.h"
#include "DFormat/headerfooter/apply/ReflowArea.h"
#include "Nupa/base/NupaFormats.h"
#include "Nupa/geometry/NupaShape.h"
#include "dorvu/Store.h"
#include "zontak/QPRZ_Shape.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

// How far each side of an area has moved outwards; its content needs that much more room there.
struct SideGrowth {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

// The shape passed in is overwritten: it becomes the old outline with its four sides moved, so its
// own bounds must have been read before the call.
void MoveOutline(QPRZ_Shape& shape, const NupaShape& outline, const SideGrowth& growth) {
  shape.SetShape(TRectBaseShape{outline.boundingRect, outline.rects});
  shape.IncBottomSide(growth.bottom);
  shape.IncTopSide(growth.top);
  shape.IncLeftSide(growth.left);
  shape.IncRightSide(growth.right);
}

// Room never drops below zero: 30 with an amount of 20 gives 50, and 30 with an amount of -50
// gives 0.
void AddRoom(int32_t& room, int32_t amount) { room = std::max(room + amount, 0); }

// An indent or a spacing of a table or a picture.
struct StoreRoom {
  void Add(LS_OBJID id, int32_t amount) const {
    int32_t room = 0;
    // A value that cannot be read is left as it is, and the other sides are still adjusted.
    if (get(id, &room) != RECERR::Ok) return;
    AddRoom(room, amount);
    set(id, room);
  }

  RECERR (*get)(LS_OBJID, int32_t*);
  RECERR (*set)(LS_OBJID, int32_t);
};

struct BlockRooms {
  StoreRoom left, right, before, after;
};

// The pairs must follow the member order of BlockRooms: left, right, before, after. They all have
// the same type, so the compiler would not notice a swap.
constexpr BlockRooms kTableRooms{{L_LTGetLeftIndent, L_LTSetLeftIndent},
                                 {L_LTGetRightIndent, L_LTSetRightIndent},
                                 {L_LTGetSpaceBefore, L_LTSetSpaceBefore},
                                 {L_LTGetSpaceAfter, L_LTSetSpaceAfter}};
constexpr BlockRooms kPictureRooms{{L_LPIGetLeftIndent, L_LPISetLeftIndent},
                                   {L_LPIGetRightIndent, L_LPISetRightIndent},
                                   {L_LPIGetSpaceBefore, L_LPISetSpaceBefore},
                                   {L_LPIGetSpaceAfter, L_LPISetSpaceAfter}};

struct PlaceInArea {
  bool isFirst;
  bool isLast;
};

void ShiftBlock(LS_OBJID id, const BlockRooms& rooms, const SideGrowth& growth, PlaceInArea place) {
  rooms.left.Add(id, growth.left);
  rooms.right.Add(id, growth.right);
  if (place.isFirst) rooms.before.Add(id, growth.top);
  if (place.isLast) rooms.after.Add(id, growth.bottom);
}

void ShiftParagraph(LS_OBJID id, const SideGrowth& growth, PlaceInArea place) {
  _LS_PARAGRAPHFORMAT fromStore;
  kReporter.Check(L_LPGetParFormat(id, &fromStore, L_TRUE),
                  "L_LPGetParFormat( parpictableId , &paragraphFormat , L_TRUE )");
  NupaParaFormat format = fromStore;
  // Only values whose bit is set are changed. An indent or spacing that the format does not carry
  // stays absent, even when the side has moved.
  if (format.Has(L_PF_LEFTINDENT)) AddRoom(format.leftIndent, growth.left);
  // Tab stops count from the area's left side, as the indent does, so they move with the indent, as the reflow moves
  // them too; moving them the other way would put each one twice the distance off its column.
  if (format.Has(L_PF_TABS)) {
    for (_LS_TAB& tab : format.EditTabs()) tab.position += growth.left;
  }
  if (format.Has(L_PF_RIGHTINDENT)) AddRoom(format.rightIndent, growth.right);
  if (place.isFirst && format.Has(L_PF_SPACEBEFORE)) AddRoom(format.spaceBefore, growth.top);
  if (place.isLast && format.Has(L_PF_SPACEAFTER)) AddRoom(format.spaceAfter, growth.bottom);
  kReporter.Check(L_LPSetParFormat(id, format), "L_LPSetParFormat( parpictableId , paragraphFormat )");
}

void ShiftContent(LS_OBJID areaId, const SideGrowth& growth) {
  int32_t count = 0;
  kReporter.Check(L_LAGetNumberOfLParlike(areaId, &count), "L_LAGetNumberOfLParlike( AreaId , &maxParPicNumber )");
  int32_t index = 0;
  for (const auto& [type, id] : CheckedChildren(
           kReporter, areaId, L_LAInitLParlikeIterator, "L_LAInitLParlikeIterator( AreaId , NULL , L_FALSE )",
           L_LANextLParlikeId, "L_LANextLParlikeId( AreaId , &parpictableId , &objType , NULL )")) {
    // With a count of 3, index 0 is the first and index 2 the last. A single object is both, and
    // takes the growth at the top and at the bottom.
    const PlaceInArea place{index == 0, index + 1 == count};
    // Counted before the type is looked at, so an unknown object keeps the index in step with the
    // count.
    ++index;
    if (type == L_OT_LTABLE) {
      ShiftBlock(id, kTableRooms, growth, place);
    } else if (type == L_OT_LPICTURE) {
      ShiftBlock(id, kPictureRooms, growth, place);
    } else if (type == L_OT_LPARA) {
      ShiftParagraph(id, growth, place);
    } else {
      kReporter.Warn("Unknown Object");
    }
  }
}

NupaShape StoreShapeOf(LS_OBJID areaId) {
  _LS_SHAPE shape;
  L_LAGetShape(areaId, &shape);
  return NupaShape(shape);
}

}  // namespace

void ReshapeArea(LS_OBJID areaId, QPRZ_Shape& newShape, const ReshapeOptions& options) {
  const NupaShape oldShape = options.oldShape ? NupaShape(*options.oldShape) : StoreShapeOf(areaId);
  const tagRECT from = oldShape.boundingRect;
  const tagRECT to = newShape.GetBoundRectangle();
  // Outwards is positive. If left goes from 100 to 80 and right from 500 to 490, left grows by 20
  // and right by -10, which takes room away.
  const SideGrowth growth{from.left - to.left, to.right - from.right, from.top - to.top, to.bottom - from.bottom};
  if (options.keepOutline) MoveOutline(newShape, oldShape, growth);

  const bool moved = from != to;
  // A caller that passes the old shape gets the new one stored even when the bounds are equal.
  // Without it, equal bounds mean that there is nothing to write.
  if (!moved && !options.oldShape) return;
  kReporter.Check(
      L_LASetShape(areaId, {newShape.GetBoundRectangle(), newShape.GetRectCount(), newShape.GetRectArray().data()}),
      "L_LASetShape( AreaId, dorvuShape )");
  if (!moved) return;

  if (options.refit != Refit::Shift) {
    // The guard turns a failure into a result code, so a failed reflow does not leave this
    // function but goes on to the shift below.
    const RECERR result = kReporter.Guard(DFFailureTexts("Internal Error in PD - can't use paradetect"), [&] {
      ReflowArea(areaId, growth.left, options.refit == Refit::ReflowUnstyled);
    });
    if (result == RECERR::Ok) return;
  }
  ShiftContent(areaId, growth);
}
