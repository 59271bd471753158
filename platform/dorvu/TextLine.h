// A line of a paragraph or form group. Its range indexes the letters of the page.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LTLOpenLTextLine(LS_OBJID id);
DORVU_API RECERR L_LTLCloseLTextLine(LS_OBJID id);
DORVU_API RECERR L_LTLDeleteLTextLine(LS_OBJID id);

DORVU_API RECERR L_LTLGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LTLSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LTLGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LTLSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LTLGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LTLSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LTLGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LTLSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LTLGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LTLSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LTLGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LTLSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LTLGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LTLSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
