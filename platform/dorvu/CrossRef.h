// A stretch of a paragraph that points at an object or a URL. Its range indexes the letters of the page.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LCROpenLCrossRef(LS_OBJID id);
DORVU_API RECERR L_LCRCloseLCrossRef(LS_OBJID id);
DORVU_API RECERR L_LCRDeleteLCrossRef(LS_OBJID id);

DORVU_API RECERR L_LCRGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LCRSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LCRGetURL(LS_OBJID id, const char16_t** url);
DORVU_API RECERR L_LCRSetURL(LS_OBJID id, const char16_t* url);
DORVU_API RECERR L_LCRGetObjectId(LS_OBJID id, LS_OBJID* target);

DORVU_API RECERR L_LCRSetObjectId(LS_OBJID id, LS_OBJID target);
