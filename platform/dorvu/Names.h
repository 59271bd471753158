// The names of the store's codes, for dumps and logs. A code without a name gives the empty text, never null.
#pragma once

#include "dorvu/Types.h"

// An empty result can go straight to a `%s`, but it leaves a gap in the log line; printing the
// number beside it keeps an unnamed code visible.
DORVU_API const char* L_GetObjTypeName(L_OBJTYPE code);
DORVU_API const char* L_GetAlignmentName(_LE_ALIGNMENT code);
DORVU_API const char* L_GetAreaTypeName(_LE_AREATYPE code);
DORVU_API const char* L_GetCellTypeName(_LE_CELLTYPE code);
DORVU_API const char* L_GetFieldCodeTypeName(_LE_FIELDCODETYPE code);
DORVU_API const char* L_GetFlowTypeName(_LE_FLOWTYPE code);
DORVU_API const char* L_GetFontFamilyName(_LE_FONTFAMILY code);
DORVU_API const char* L_GetFontPitchName(_LE_FONTPITCH code);
DORVU_API const char* L_GetFrameTypeName(_LE_FRAMETYPE code);
DORVU_API const char* L_GetGroupTypeName(_LE_GROUPTYPE code);
DORVU_API const char* L_GetLeadingCharName(_LE_LEADER code);
DORVU_API const char* L_GetPicTypeName(_LE_PICTYPE code);
DORVU_API const char* L_GetRenderTableTypeName(_LE_RENDERTABLE code);
DORVU_API const char* L_GetStrikethroughName(_LE_STRIKETHROUGH code);
DORVU_API const char* L_GetSuperScriptName(_LE_SUBSUPERSCRIPT code);
DORVU_API const char* L_GetTableTypeName(_LE_TABLETYPE code);
DORVU_API const char* L_GetTextDirectionName(_LE_TEXTDIRECTION code);
DORVU_API const char* L_GetUnderlineName(_LE_UNDERLINE code);
DORVU_API const char* L_GetVertAlignmentName(_LE_VERTALIGNMENT code);
DORVU_API const char* L_GetZoneOriginName(_LE_ZONEORIGIN code);
DORVU_API const char* L_GetZoneTypeName(_LE_ZONETYPE code);
// Font styles, page states and languages come as plain integers, so the compiler accepts one in
// place of another. The caller has to pick the function that fits the value.
DORVU_API const char* L_GetFontStyleName(int32_t code);
// Unsigned because a page's state is a word of bits: `L_PS_STYLES`, for one, is 0x00000004.
DORVU_API const char* L_GetPageStateName(uint32_t code);
DORVU_API const char* L_GetLanguageName(int32_t code);
// Takes the result type of the store's calls, so a failed result can be passed on as it is.
DORVU_API const char* L_GetErrorName(RECERR code);
