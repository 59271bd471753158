#include "dorvu/MultiColumn.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/MultiColumn.h"

using namespace dorvu;

RECERR L_LMCOLOpenLMultiColumn(LS_OBJID id) { return Open(id, L_OT_LMULTICOLUMN); }
RECERR L_LMCOLCloseLMultiColumn(LS_OBJID id) { return Close(id, L_OT_LMULTICOLUMN); }
RECERR L_LMCOLDeleteLMultiColumn(LS_OBJID id) { return Delete(id, L_OT_LMULTICOLUMN); }
RECERR L_LMCOLSave(LS_OBJID id) { return Save(id, L_OT_LMULTICOLUMN); }

RECERR L_LMCOLGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &MultiColumnRecord::shape, shape); }
RECERR L_LMCOLSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &MultiColumnRecord::shape, shape); }
RECERR L_LMCOLGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape) {
  return Get(id, &MultiColumnRecord::originalShape, originalShape);
}
RECERR L_LMCOLSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape) {
  return Set(id, &MultiColumnRecord::originalShape, originalShape);
}
RECERR L_LMCOLGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &MultiColumnRecord::textDirection, textDirection);
}
RECERR L_LMCOLSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &MultiColumnRecord::textDirection, textDirection);
}

LS_OBJID L_LMCOLAddLColumn(LS_OBJID id) { return Add({id, L_OT_LMULTICOLUMN, Slot::Children}, L_OT_LCOLUMN); }
LS_OBJID L_LMCOLInsertLColumn(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LMULTICOLUMN, Slot::Children}, after, L_OT_LCOLUMN);
}
RECERR L_LMCOLInsertThisLColumn(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LMULTICOLUMN, Slot::Children}, after, L_OT_LCOLUMN);
}
LS_OBJID L_LMCOLAddLRuleLine(LS_OBJID id) { return Add({id, L_OT_LMULTICOLUMN, Slot::Children}, L_OT_LRULELINE); }
LS_OBJID L_LMCOLInsertLRuleLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LMULTICOLUMN, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LMCOLInsertThisLRuleLine(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LMULTICOLUMN, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LMCOLGetNumberOfLArealike(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LMULTICOLUMN, Slot::Children}, count);
}
RECERR L_LMCOLInitLArealikeIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LMULTICOLUMN, Slot::Children}, iterator, backwards);
}
RECERR L_LMCOLNextLArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LMULTICOLUMN, Slot::Children}, iterator, next, type);
}
