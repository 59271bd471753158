/*
 * Reads and changes a column through the shared core, which is given the column's type code or a
 * pointer to a field of ColumnRecord. Areas and rule lines are members of one list, the Children
 * slot, and differ by the type code passed when they are added. The two shapes are separate
 * fields, so setting one leaves the other as it was. Walks begin with L_LCOLInitLAreaIterator and
 * go on with L_LCOLNextLAreaId.
 */
#include "dorvu/Column.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Column.h"

using namespace dorvu;

RECERR L_LCOLOpenLColumn(LS_OBJID id) { return Open(id, L_OT_LCOLUMN); }
RECERR L_LCOLCloseLColumn(LS_OBJID id) { return Close(id, L_OT_LCOLUMN); }
RECERR L_LCOLDeleteLColumn(LS_OBJID id) { return Delete(id, L_OT_LCOLUMN); }
RECERR L_LCOLSave(LS_OBJID id) { return Save(id, L_OT_LCOLUMN); }

RECERR L_LCOLGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &ColumnRecord::shape, shape); }
RECERR L_LCOLSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &ColumnRecord::shape, shape); }
RECERR L_LCOLGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape) {
  return Get(id, &ColumnRecord::originalShape, originalShape);
}
RECERR L_LCOLSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape) {
  return Set(id, &ColumnRecord::originalShape, originalShape);
}

LS_OBJID L_LCOLAddLArea(LS_OBJID id) { return Add({id, L_OT_LCOLUMN, Slot::Children}, L_OT_LAREA); }
LS_OBJID L_LCOLInsertLArea(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LCOLUMN, Slot::Children}, after, L_OT_LAREA);
}
RECERR L_LCOLInsertThisLArea(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LCOLUMN, Slot::Children}, after, L_OT_LAREA);
}
// Uses the same list as the areas and differs in the last code alone, so rule lines take their
// places among the areas.
LS_OBJID L_LCOLAddLRuleLine(LS_OBJID id) { return Add({id, L_OT_LCOLUMN, Slot::Children}, L_OT_LRULELINE); }
LS_OBJID L_LCOLInsertLRuleLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LCOLUMN, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LCOLInsertThisLRuleLine(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LCOLUMN, Slot::Children}, after, L_OT_LRULELINE);
}
// Rule lines are counted too, as the list holds both kinds and no type is passed.
RECERR L_LCOLGetNumberOfLArea(LS_OBJID id, int32_t* count) { return Count({id, L_OT_LCOLUMN, Slot::Children}, count); }
RECERR L_LCOLInitLAreaIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LCOLUMN, Slot::Children}, iterator, backwards);
}
RECERR L_LCOLNextLAreaId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LCOLUMN, Slot::Children}, iterator, next, type);
}
