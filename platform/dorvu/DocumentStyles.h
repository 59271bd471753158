// The fonts, styles and paragraph attributes of a whole document. Each lists those of the pages that it stands for.
#pragma once

#include "dorvu/Types.h"

// Fonts.
DORVU_API RECERR L_DFOpenDFont(LS_OBJID id);
DORVU_API RECERR L_DFCloseDFont(LS_OBJID id);
DORVU_API RECERR L_DFDeleteDFont(LS_OBJID id);

// Gives back a pointer to the text instead of filling a buffer, so there is no length to pass.
DORVU_API RECERR L_DFGetFontName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_DFSetFontName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_DFGetFamily(LS_OBJID id, _LE_FONTFAMILY* family);
DORVU_API RECERR L_DFSetFamily(LS_OBJID id, _LE_FONTFAMILY family);
DORVU_API RECERR L_DFGetPitch(LS_OBJID id, _LE_FONTPITCH* pitch);
DORVU_API RECERR L_DFSetPitch(LS_OBJID id, _LE_FONTPITCH pitch);

// Fills one structure in a single call, where the getters above give one value each.
DORVU_API RECERR L_DFGetAttr(LS_OBJID id, _LS_FONTATTR* attributes);
// `id` is the font of the document and `member` the one to be listed under it. Both are LS_OBJID,
// so the compiler does not notice if they are swapped.
DORVU_API RECERR L_DFAddLFont(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DFDeleteLFontId(LS_OBJID id, LS_OBJID member);
// Call this before L_DFNextLFontId, with the same `id` and the same `iterator`; if it is left out
// here, leave it out there too.
DORVU_API RECERR L_DFInitLFontIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DFNextLFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// Character styles.
DORVU_API RECERR L_DCSOpenDCharStyle(LS_OBJID id);
DORVU_API RECERR L_DCSCloseDCharStyle(LS_OBJID id);
DORVU_API RECERR L_DCSDeleteDCharStyle(LS_OBJID id);

DORVU_API RECERR L_DCSGetStyleName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_DCSSetStyleName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_DCSGetCharFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format);
// Taken by reference, so there is no null format to pass; the getter takes a pointer because it
// writes.
DORVU_API RECERR L_DCSSetCharFormat(LS_OBJID id, const _LS_CHARACTERFORMAT& format);
DORVU_API RECERR L_DCSGetState(LS_OBJID id, int32_t* state);
DORVU_API RECERR L_DCSSetState(LS_OBJID id, int32_t state);
DORVU_API RECERR L_DCSSetFontId(LS_OBJID id, LS_OBJID font);

// A false `*isSet` can mean failure or that no font is set; the result code tells the two apart.
DORVU_API RECERR L_DCSGetFontId(LS_OBJID id, LS_OBJID* font, bool* isSet = nullptr);
DORVU_API RECERR L_DCSAddLCharStyle(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DCSDeleteLCharStyleId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DCSInitLCharStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DCSNextLCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// Paragraph styles.
DORVU_API RECERR L_DPSOpenDParaStyle(LS_OBJID id);
DORVU_API RECERR L_DPSCloseDParaStyle(LS_OBJID id);
DORVU_API RECERR L_DPSDeleteDParaStyle(LS_OBJID id);

DORVU_API RECERR L_DPSGetStyleName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_DPSSetStyleName(LS_OBJID id, const char16_t* name);
DORVU_API RECERR L_DPSGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format);
DORVU_API RECERR L_DPSSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format);
DORVU_API RECERR L_DPSGetState(LS_OBJID id, int32_t* state);
DORVU_API RECERR L_DPSSetState(LS_OBJID id, int32_t state);
// One character style for each paragraph style, separate from the list of members below.
DORVU_API RECERR L_DPSGetDCharStyle(LS_OBJID id, LS_OBJID* charStyle);
DORVU_API RECERR L_DPSSetDCharStyle(LS_OBJID id, LS_OBJID charStyle);

DORVU_API RECERR L_DPSAddLParaStyle(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DPSDeleteLParStyleId(LS_OBJID id, LS_OBJID member);
// Walks forwards unless `backwards` is given, and to give it the iterator must be written out as
// well, if only as nullptr.
DORVU_API RECERR L_DPSInitLParaStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DPSNextLParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// Paragraph attributes: a style and what differs from it.
DORVU_API RECERR L_DPOpenDParaAttr(LS_OBJID id);
DORVU_API RECERR L_DPCloseDParaAttr(LS_OBJID id);
DORVU_API RECERR L_DPDeleteDParaAttr(LS_OBJID id);

DORVU_API RECERR L_DPGetDParaStyleId(LS_OBJID id, LS_OBJID* style);
DORVU_API RECERR L_DPSetDParaStyleId(LS_OBJID id, LS_OBJID style);
// One letter apart from L_DPSSetParFormat, which changes a paragraph style. Both take the same
// parameters, so the compiler accepts either.
DORVU_API RECERR L_DPSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format);

// `inherited` has no default, so each caller must choose: false for the attribute's own format,
// true to take its style into account.
DORVU_API RECERR L_DPGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format, bool inherited);
