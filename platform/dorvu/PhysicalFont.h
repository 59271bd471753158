// A font as recognition measured it. Letters name it by the local part of its id.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PFOpenPFont(LS_OBJID id);
DORVU_API RECERR L_PFClosePFont(LS_OBJID id);
DORVU_API RECERR L_PFDeletePFont(LS_OBJID id);

DORVU_API RECERR L_PFGetPFont(LS_OBJID id, _LS_PFONT* measures);
DORVU_API RECERR L_PFSetPFont(LS_OBJID id, const _LS_PFONT& measures);
DORVU_API RECERR L_PFGetScale(LS_OBJID id, int32_t* scale);
DORVU_API RECERR L_PFSetScale(LS_OBJID id, int32_t scale);
DORVU_API RECERR L_PFGetFontName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_PFSetFontName(LS_OBJID id, const char16_t* name);
