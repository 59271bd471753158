// A rule line as recognition found it.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PRLOpenPRuleLine(LS_OBJID id);
DORVU_API RECERR L_PRLClosePRuleLine(LS_OBJID id);

DORVU_API RECERR L_PRLGetLineAttr(LS_OBJID id, _LS_LINEATTR* attributes);
DORVU_API RECERR L_PRLSetLineAttr(LS_OBJID id, const _LS_LINEATTR& attributes);
DORVU_API RECERR L_PRLGetOrigPosition(LS_OBJID id, tagPOINT* origStart, tagPOINT* origEnd);
DORVU_API RECERR L_PRLSetOrigPosition(LS_OBJID id, tagPOINT origStart, tagPOINT origEnd);
DORVU_API RECERR L_PRLGetPosition(LS_OBJID id, tagPOINT* start, tagPOINT* end);
DORVU_API RECERR L_PRLSetPosition(LS_OBJID id, tagPOINT start, tagPOINT end);
DORVU_API RECERR L_PRLGetStatus(LS_OBJID id, uint32_t* status);
DORVU_API RECERR L_PRLSetStatus(LS_OBJID id, uint32_t status);
