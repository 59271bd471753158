/*
 * Exposes the record of an area and its list of children as plain functions, each a single call to
 * a general dorvu function. Lifetime calls pass the object type L_OT_LAREA along with the id.
 * Attribute calls pass a pointer to a member of AreaRecord, which tells Get and Set both the
 * record type and the field. List calls describe the list by owner, owner type and slot, and add
 * the type of the child where one is made or inserted. No state is kept here, and results and
 * errors are handed back unchanged.
 */
#include "dorvu/Area.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Area.h"

using namespace dorvu;

// The same id type serves for every kind of object, so the expected type goes along with it; a
// copy of these lines for another object must change it.
RECERR L_LAOpenLArea(LS_OBJID id) { return Open(id, L_OT_LAREA); }
RECERR L_LACloseLArea(LS_OBJID id) { return Close(id, L_OT_LAREA); }
RECERR L_LADeleteLArea(LS_OBJID id) { return Delete(id, L_OT_LAREA); }
RECERR L_LASave(LS_OBJID id) { return Save(id, L_OT_LAREA); }

// To add an attribute, add a field to AreaRecord and a pair like this one. The member pointer is
// the only link to the field, so a wrong one of the same type would still compile.
RECERR L_LAGetType(LS_OBJID id, _LE_AREATYPE* type) { return Get(id, &AreaRecord::type, type); }
RECERR L_LASetType(LS_OBJID id, _LE_AREATYPE type) { return Set(id, &AreaRecord::type, type); }
RECERR L_LAGetFlags(LS_OBJID id, uint32_t* flags) { return Get(id, &AreaRecord::flags, flags); }
RECERR L_LASetFlags(LS_OBJID id, uint32_t flags) { return Set(id, &AreaRecord::flags, flags); }
RECERR L_LAGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &AreaRecord::shape, shape); }
RECERR L_LASetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &AreaRecord::shape, shape); }
// The original shape is a field of its own: setting either shape through these functions passes
// nothing about the other.
RECERR L_LAGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape) {
  return Get(id, &AreaRecord::originalShape, originalShape);
}
RECERR L_LASetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape) {
  return Set(id, &AreaRecord::originalShape, originalShape);
}
RECERR L_LAGetDistanceFromText(LS_OBJID id, _LS_MARGIN* distanceFromText) {
  return Get(id, &AreaRecord::distanceFromText, distanceFromText);
}
RECERR L_LASetDistanceFromText(LS_OBJID id, const _LS_MARGIN& distanceFromText) {
  return Set(id, &AreaRecord::distanceFromText, distanceFromText);
}
RECERR L_LAGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &AreaRecord::textDirection, textDirection);
}
RECERR L_LASetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &AreaRecord::textDirection, textDirection);
}
RECERR L_LAGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor) { return Get(id, &AreaRecord::anchor, anchor); }
RECERR L_LASetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor) { return Set(id, &AreaRecord::anchor, anchor); }
RECERR L_LAGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &AreaRecord::border, border); }
RECERR L_LASetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &AreaRecord::border, border); }
RECERR L_LAGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &AreaRecord::shadow, shadow); }
RECERR L_LASetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &AreaRecord::shadow, shadow); }
RECERR L_LAGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &AreaRecord::pattern, pattern); }
RECERR L_LASetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &AreaRecord::pattern, pattern); }
RECERR L_LAGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &AreaRecord::roundCorner, roundCorner);
}
RECERR L_LASetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &AreaRecord::roundCorner, roundCorner);
}
RECERR L_LAGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &AreaRecord::backgroundColor, backgroundColor);
}
RECERR L_LASetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &AreaRecord::backgroundColor, backgroundColor);
}

// Paragraphs, pictures and tables all go into Slot::Children, so they share one list and one
// order. Only the last argument says which kind is added.
LS_OBJID L_LAAddLPara(LS_OBJID id) { return Add({id, L_OT_LAREA, Slot::Children}, L_OT_LPARA); }
LS_OBJID L_LAInsertLPara(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LAREA, Slot::Children}, after, L_OT_LPARA);
}
// Unlike the insert above, this takes no new id from the call and reports only a status.
RECERR L_LAInsertThisLPara(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LAREA, Slot::Children}, after, L_OT_LPARA);
}
LS_OBJID L_LAAddLPic(LS_OBJID id) { return Add({id, L_OT_LAREA, Slot::Children}, L_OT_LPICTURE); }
LS_OBJID L_LAInsertLPic(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LAREA, Slot::Children}, after, L_OT_LPICTURE);
}
RECERR L_LAInsertThisLPic(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LAREA, Slot::Children}, after, L_OT_LPICTURE);
}
LS_OBJID L_LAAddLTable(LS_OBJID id) { return Add({id, L_OT_LAREA, Slot::Children}, L_OT_LTABLE); }
LS_OBJID L_LAInsertLTable(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LAREA, Slot::Children}, after, L_OT_LTABLE);
}
RECERR L_LAInsertThisLTable(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LAREA, Slot::Children}, after, L_OT_LTABLE);
}
// The count is for the shared list, not for one kind of child.
RECERR L_LAGetNumberOfLParlike(LS_OBJID id, int32_t* count) { return Count({id, L_OT_LAREA, Slot::Children}, count); }
RECERR L_LAInitLParlikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LAREA, Slot::Children}, iterator, backwards);
}
// The type is returned beside the id because the list mixes kinds, and the caller needs it to
// choose the matching functions. The iterator comes last here, so that it can have a default, but
// second in Step.
RECERR L_LANextLParlikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LAREA, Slot::Children}, iterator, next, type);
}
