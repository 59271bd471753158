// Columns side by side, with the rule lines between them.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LMCOLOpenLMultiColumn(LS_OBJID id);
DORVU_API RECERR L_LMCOLCloseLMultiColumn(LS_OBJID id);
DORVU_API RECERR L_LMCOLDeleteLMultiColumn(LS_OBJID id);
DORVU_API RECERR L_LMCOLSave(LS_OBJID id);

DORVU_API RECERR L_LMCOLGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LMCOLSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LMCOLGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape);
DORVU_API RECERR L_LMCOLSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape);
DORVU_API RECERR L_LMCOLGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_LMCOLSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);

DORVU_API LS_OBJID L_LMCOLAddLColumn(LS_OBJID id);
DORVU_API LS_OBJID L_LMCOLInsertLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LMCOLInsertThisLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LMCOLAddLRuleLine(LS_OBJID id);
DORVU_API LS_OBJID L_LMCOLInsertLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LMCOLInsertThisLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LMCOLGetNumberOfLArealike(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LMCOLInitLArealikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LMCOLNextLArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
