#include "dorvu/FormGroup.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/FormGroup.h"

using namespace dorvu;

RECERR L_LFGOpenLFormGroup(LS_OBJID id) { return Open(id, L_OT_LFORMGROUP); }
RECERR L_LFGCloseLFormGroup(LS_OBJID id) { return Close(id, L_OT_LFORMGROUP); }
RECERR L_LFGDeleteLFormGroup(LS_OBJID id) { return Delete(id, L_OT_LFORMGROUP); }

RECERR L_LFGGetNextTab(LS_OBJID id, LS_OBJID* next) { return GetNextTab(id, L_OT_LFORMGROUP, next); }
RECERR L_LFGGetFormType(LS_OBJID id, _LE_FORMTYPE* formType) { return Get(id, &FormGroupRecord::formType, formType); }
RECERR L_LFGSetFormType(LS_OBJID id, _LE_FORMTYPE formType) { return Set(id, &FormGroupRecord::formType, formType); }
RECERR L_LFGGetFieldName(LS_OBJID id, const char16_t** fieldName) {
  return Get(id, &FormGroupRecord::fieldName, fieldName);
}
RECERR L_LFGSetFieldName(LS_OBJID id, const char16_t* fieldName) {
  return Set(id, &FormGroupRecord::fieldName, fieldName);
}
RECERR L_LFGGetBoundingRect(LS_OBJID id, tagRECT* boundingRect) {
  return Get(id, &FormGroupRecord::boundingRect, boundingRect);
}
RECERR L_LFGSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect) {
  return Set(id, &FormGroupRecord::boundingRect, boundingRect);
}
RECERR L_LFGGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &FormGroupRecord::border, border); }
RECERR L_LFGSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &FormGroupRecord::border, border); }
RECERR L_LFGGetShadow(LS_OBJID id, _LS_SHADOW* shadow) { return Get(id, &FormGroupRecord::shadow, shadow); }
RECERR L_LFGSetShadow(LS_OBJID id, const _LS_SHADOW& shadow) { return Set(id, &FormGroupRecord::shadow, shadow); }
RECERR L_LFGGetPattern(LS_OBJID id, _LS_PATTERN* pattern) { return Get(id, &FormGroupRecord::pattern, pattern); }
RECERR L_LFGSetPattern(LS_OBJID id, const _LS_PATTERN& pattern) { return Set(id, &FormGroupRecord::pattern, pattern); }
RECERR L_LFGGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner) {
  return Get(id, &FormGroupRecord::roundCorner, roundCorner);
}
RECERR L_LFGSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner) {
  return Set(id, &FormGroupRecord::roundCorner, roundCorner);
}
RECERR L_LFGGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &FormGroupRecord::backgroundColor, backgroundColor);
}
RECERR L_LFGSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &FormGroupRecord::backgroundColor, backgroundColor);
}

LS_OBJID L_LFGAddLTextLine(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LTEXTLINE); }
LS_OBJID L_LFGInsertLTextLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LTEXTLINE);
}
LS_OBJID L_LFGAddLFormGroup(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LFORMGROUP); }
LS_OBJID L_LFGInsertLFormGroup(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LFORMGROUP);
}
LS_OBJID L_LFGAddLCheckBox(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LCHECKBOX); }
LS_OBJID L_LFGInsertLCheckBox(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LCHECKBOX);
}
LS_OBJID L_LFGAddLCircleText(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LCIRCLETEXT); }
LS_OBJID L_LFGInsertLCircleText(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LCIRCLETEXT);
}
LS_OBJID L_LFGAddLInputLine(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LINPUTLINE); }
LS_OBJID L_LFGInsertLInputLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LINPUTLINE);
}
LS_OBJID L_LFGAddLFillGraphics(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LFILLGRAPHICS); }
LS_OBJID L_LFGInsertLFillGraphics(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LFILLGRAPHICS);
}
LS_OBJID L_LFGAddLRuleLine(LS_OBJID id) { return Add({id, L_OT_LFORMGROUP, Slot::Children}, L_OT_LRULELINE); }
LS_OBJID L_LFGInsertLRuleLine(LS_OBJID id, LS_OBJID after) {
  return Insert({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LFGInsertThisLRuleLine(LS_OBJID id, LS_OBJID after) {
  return InsertSaved({id, L_OT_LFORMGROUP, Slot::Children}, after, L_OT_LRULELINE);
}
RECERR L_LFGGetNumberOfTextElement(LS_OBJID id, int32_t* count) {
  return Count({id, L_OT_LFORMGROUP, Slot::Children}, count);
}
RECERR L_LFGCreateTextElementIterator(LS_OBJID id, L_ITERATOR* iterator) {
  return CreateCursor({id, L_OT_LFORMGROUP, Slot::Children}, iterator);
}
RECERR L_LFGDeleteTextElementIterator(LS_OBJID id, L_ITERATOR iterator) {
  return DeleteCursor({id, L_OT_LFORMGROUP, Slot::Children}, iterator);
}
RECERR L_LFGInitTextElementIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LFORMGROUP, Slot::Children}, iterator, backwards);
}
RECERR L_LFGNextTextElement(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator) {
  return Step({id, L_OT_LFORMGROUP, Slot::Children}, iterator, next, type);
}
