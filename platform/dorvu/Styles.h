// The fonts and styles of one logical page.
#pragma once

#include "dorvu/Types.h"

// Fonts.
DORVU_API RECERR L_LFOpenLFont(LS_OBJID id);
DORVU_API RECERR L_LFCloseLFont(LS_OBJID id);
DORVU_API RECERR L_LFDeleteLFont(LS_OBJID id);

DORVU_API RECERR L_LFGetFontName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_LFSetFontName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_LFGetFamily(LS_OBJID id, _LE_FONTFAMILY* family);
DORVU_API RECERR L_LFSetFamily(LS_OBJID id, _LE_FONTFAMILY family);
DORVU_API RECERR L_LFGetPitch(LS_OBJID id, _LE_FONTPITCH* pitch);
DORVU_API RECERR L_LFSetPitch(LS_OBJID id, _LE_FONTPITCH pitch);

DORVU_API RECERR L_LFGetAttr(LS_OBJID id, _LS_FONTATTR* attributes);
DORVU_API RECERR L_LFSetAttr(LS_OBJID id, const _LS_FONTATTR& attributes);

// Character styles.
DORVU_API RECERR L_LCSOpenLCharStyle(LS_OBJID id);
DORVU_API RECERR L_LCSCloseLCharStyle(LS_OBJID id);

DORVU_API RECERR L_LCSGetStyleName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_LCSSetStyleName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_LCSGetCharFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format);
DORVU_API RECERR L_LCSSetCharFormat(LS_OBJID id, const _LS_CHARACTERFORMAT& format);
DORVU_API RECERR L_LCSGetLFontId(LS_OBJID id, LS_OBJID* font);
DORVU_API RECERR L_LCSSetLFontId(LS_OBJID id, LS_OBJID font);

// Paragraph styles.
DORVU_API RECERR L_LPSOpenLParaStyle(LS_OBJID id);
DORVU_API RECERR L_LPSCloseLParaStyle(LS_OBJID id);

DORVU_API RECERR L_LPSGetStyleName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_LPSSetStyleName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_LPSGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format);
DORVU_API RECERR L_LPSSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format);
DORVU_API RECERR L_LPSGetLCharStyle(LS_OBJID id, LS_OBJID* charStyle);
DORVU_API RECERR L_LPSSetLCharStyle(LS_OBJID id, LS_OBJID charStyle);
