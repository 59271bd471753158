#include "dorvu/Frame.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Frame.h"

using namespace dorvu;

RECERR L_LFROpenLFramed(LS_OBJID id) { return Open(id, L_OT_LFRAMED); }
RECERR L_LFRCloseLFramed(LS_OBJID id) { return Close(id, L_OT_LFRAMED); }
RECERR L_LFRDeleteLFramed(LS_OBJID id) { return Delete(id, L_OT_LFRAMED); }
RECERR L_LFRSave(LS_OBJID id) { return Save(id, L_OT_LFRAMED); }

RECERR L_LFRGetFrameType(LS_OBJID id, _LE_FRAMETYPE* frameType) { return Get(id, &FrameRecord::frameType, frameType); }
RECERR L_LFRSetFrameType(LS_OBJID id, _LE_FRAMETYPE frameType) { return Set(id, &FrameRecord::frameType, frameType); }
RECERR L_LFRGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &FrameRecord::shape, shape); }
RECERR L_LFRSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &FrameRecord::shape, shape); }
RECERR L_LFRGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape) {
  return Get(id, &FrameRecord::originalShape, originalShape);
}
RECERR L_LFRSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape) {
  return Set(id, &FrameRecord::originalShape, originalShape);
}
RECERR L_LFRGetDistanceFromText(LS_OBJID id, _LS_MARGIN* distanceFromText) {
  return Get(id, &FrameRecord::distanceFromText, distanceFromText);
}
RECERR L_LFRSetDistanceFromText(LS_OBJID id, const _LS_MARGIN& distanceFromText) {
  return Set(id, &FrameRecord::distanceFromText, distanceFromText);
}
RECERR L_LFRGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &FrameRecord::textDirection, textDirection);
}
RECERR L_LFRSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &FrameRecord::textDirection, textDirection);
}
RECERR L_LFRGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor) { return Get(id, &FrameRecord::anchor, anchor); }
RECERR L_LFRSetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor) { return Set(id, &FrameRecord::anchor, anchor); }
RECERR L_LFRGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &FrameRecord::border, border); }
RECERR L_LFRSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &FrameRecord::border, border); }
RECERR L_LFRGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &FrameRecord::shadow, shadow); }
RECERR L_LFRSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &FrameRecord::shadow, shadow); }
RECERR L_LFRGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &FrameRecord::pattern, pattern); }
RECERR L_LFRSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &FrameRecord::pattern, pattern); }
RECERR L_LFRGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &FrameRecord::roundCorner, roundCorner);
}
RECERR L_LFRSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &FrameRecord::roundCorner, roundCorner);
}
RECERR L_LFRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &FrameRecord::backgroundColor, backgroundColor);
}
RECERR L_LFRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &FrameRecord::backgroundColor, backgroundColor);
}

LS_OBJID L_LFRAddLArea(LS_OBJID id) { return Add({id, L_OT_LFRAMED, Slot::Children}, L_OT_LAREA); }
LS_OBJID L_LFRInsertLArea(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LAREA);
}
RECERR L_LFRInsertThisLArea(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LAREA);
}
LS_OBJID L_LFRAddLColumn(LS_OBJID id) { return Add({id, L_OT_LFRAMED, Slot::Children}, L_OT_LCOLUMN); }
LS_OBJID L_LFRInsertLColumn(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LCOLUMN);
}
RECERR L_LFRInsertThisLColumn(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LCOLUMN);
}
LS_OBJID L_LFRAddLMultiColumn(LS_OBJID id) { return Add({id, L_OT_LFRAMED, Slot::Children}, L_OT_LMULTICOLUMN); }
LS_OBJID L_LFRInsertLMultiColumn(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LMULTICOLUMN);
}
RECERR L_LFRInsertThisLMultiColumn(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LMULTICOLUMN);
}
LS_OBJID L_LFRAddLFramed(LS_OBJID id) { return Add({id, L_OT_LFRAMED, Slot::Children}, L_OT_LFRAMED); }
LS_OBJID L_LFRInsertLFramed(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LFRAMED);
}
RECERR L_LFRInsertThisLFramed(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LFRAMED);
}
LS_OBJID L_LFRAddLRuleLine(LS_OBJID id) { return Add({id, L_OT_LFRAMED, Slot::Children}, L_OT_LRULELINE); }
LS_OBJID L_LFRInsertLRuleLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LFRInsertThisLRuleLine(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFRAMED, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LFRGetNumberOfLArealike(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LFRAMED, Slot::Children}, count);
}
RECERR L_LFRInitLArealikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LFRAMED, Slot::Children}, iterator, backwards);
}
RECERR L_LFRNextLArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LFRAMED, Slot::Children}, iterator, next, type);
}
