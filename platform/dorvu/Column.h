// A column: areas and rule lines from top to bottom.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LCOLOpenLColumn(LS_OBJID id);
DORVU_API RECERR L_LCOLCloseLColumn(LS_OBJID id);
DORVU_API RECERR L_LCOLDeleteLColumn(LS_OBJID id);
DORVU_API RECERR L_LCOLSave(LS_OBJID id);

DORVU_API RECERR L_LCOLGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LCOLSetShape(LS_OBJID id, const _LS_SHAPE& shape);
// Kept apart from the shape above: L_LCOLSetShape does not update it, so a caller that wants both
// changed has to set both.
DORVU_API RECERR L_LCOLGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape);
DORVU_API RECERR L_LCOLSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape);

DORVU_API LS_OBJID L_LCOLAddLArea(LS_OBJID id);
DORVU_API LS_OBJID L_LCOLInsertLArea(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LCOLInsertThisLArea(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LCOLAddLRuleLine(LS_OBJID id);
DORVU_API LS_OBJID L_LCOLInsertLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LCOLInsertThisLRuleLine(LS_OBJID id, LS_OBJID after);
// The number covers rule lines as well, so it is not the number of areas alone.
DORVU_API RECERR L_LCOLGetNumberOfLArea(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LCOLInitLAreaIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
// Hands out rule lines as well as areas, so look at the type before using the id as an area's. The
// iterator has to be the one given to L_LCOLInitLAreaIterator.
DORVU_API RECERR L_LCOLNextLAreaId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
