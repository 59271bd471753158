// Form fields, text lines and rule lines that belong together.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LFGOpenLFormGroup(LS_OBJID id);
DORVU_API RECERR L_LFGCloseLFormGroup(LS_OBJID id);
DORVU_API RECERR L_LFGDeleteLFormGroup(LS_OBJID id);

DORVU_API RECERR L_LFGGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LFGGetFormType(LS_OBJID id, _LE_FORMTYPE* formType);
DORVU_API RECERR L_LFGSetFormType(LS_OBJID id, _LE_FORMTYPE formType);
DORVU_API RECERR L_LFGGetFieldName(LS_OBJID id, const char16_t** fieldName);
DORVU_API RECERR L_LFGSetFieldName(LS_OBJID id, const char16_t* fieldName);
DORVU_API RECERR L_LFGGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LFGSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LFGGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LFGSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LFGGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LFGSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LFGGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LFGSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LFGGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LFGSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LFGGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LFGSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

DORVU_API LS_OBJID L_LFGAddLTextLine(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLTextLine(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLFormGroup(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLFormGroup(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLCheckBox(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLCheckBox(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLCircleText(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLCircleText(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLInputLine(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLInputLine(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLFillGraphics(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLFillGraphics(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFGAddLRuleLine(LS_OBJID id);
DORVU_API LS_OBJID L_LFGInsertLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFGInsertThisLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFGGetNumberOfTextElement(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LFGCreateTextElementIterator(LS_OBJID id, L_ITERATOR* iterator);
DORVU_API RECERR L_LFGDeleteTextElementIterator(LS_OBJID id, L_ITERATOR iterator);
DORVU_API RECERR L_LFGInitTextElementIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LFGNextTextElement(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
