// A stretch of a paragraph that stands for a computed value. Its range indexes the letters of the page.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LFCOpenLFieldCode(LS_OBJID id);
DORVU_API RECERR L_LFCCloseLFieldCode(LS_OBJID id);
DORVU_API RECERR L_LFCDeleteLFieldCode(LS_OBJID id);

DORVU_API RECERR L_LFCGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LFCSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LFCGetType(LS_OBJID id, _LE_FIELDCODETYPE* type);
DORVU_API RECERR L_LFCSetType(LS_OBJID id, _LE_FIELDCODETYPE type);
DORVU_API RECERR L_LFCGetIntParam1(LS_OBJID id, int32_t* intParam1);
DORVU_API RECERR L_LFCSetIntParam1(LS_OBJID id, int32_t intParam1);
