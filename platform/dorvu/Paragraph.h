// A paragraph. Its text region indexes the letters of the page; every other range that these calls take or give counts
// from the paragraph's first letter. Deleting it leaves its letters, fonts and word information.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LPOpenLPara(LS_OBJID id);
DORVU_API RECERR L_LPCloseLPara(LS_OBJID id);
DORVU_API RECERR L_LPDeleteLPara(LS_OBJID id);
DORVU_API RECERR L_LPSave(LS_OBJID id);

DORVU_API RECERR L_LPGetTextRegion(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LPSetTextRegion(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LPGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LPSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LPGetPixelRange(LS_OBJID id, int32_t* top, int32_t* bottom);
DORVU_API RECERR L_LPSetPixelRange(LS_OBJID id, int32_t top, int32_t bottom);
DORVU_API RECERR L_LPGetLParaStyle(LS_OBJID id, LS_OBJID* style);
DORVU_API RECERR L_LPSetLParaStyle(LS_OBJID id, LS_OBJID style);
DORVU_API RECERR L_LPGetDParaAttrId(LS_OBJID id, LS_OBJID* docAttributes);
DORVU_API RECERR L_LPSetDParaAttrId(LS_OBJID id, LS_OBJID docAttributes);
DORVU_API RECERR L_LPGetNextLPara(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LPSetNextLPara(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LPGetPrevLPara(LS_OBJID id, LS_OBJID* previous);
DORVU_API RECERR L_LPSetPrevLPara(LS_OBJID id, LS_OBJID previous);
DORVU_API RECERR L_LPGetOrigParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* origFormat);
DORVU_API RECERR L_LPSetOrigParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& origFormat);
DORVU_API RECERR L_LPSetParFormat(LS_OBJID id, const _LS_PARAGRAPHFORMAT& format);

// `inherited` fills what the paragraph does not set from its style.
DORVU_API RECERR L_LPGetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format, bool inherited);
DORVU_API RECERR L_LPGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment, bool* isSet, bool inherited);
DORVU_API RECERR L_LPGetTabs(LS_OBJID id, const _LS_TAB** tabs, int32_t* count);
DORVU_API RECERR L_LPSetSpaceBefore(LS_OBJID id, int32_t space);
DORVU_API RECERR L_LPSetSpaceAfter(LS_OBJID id, int32_t space);

DORVU_API LS_OBJID L_LPAddLTextLine(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLTextLine(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPAddLFormGroup(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLFormGroup(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPAddLCheckBox(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLCheckBox(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPAddLCircleText(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLCircleText(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPAddLInputLine(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLInputLine(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPAddLFillGraphics(LS_OBJID id);
DORVU_API LS_OBJID L_LPInsertLFillGraphics(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGetNumberOfTextElement(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LPCreateTextElementIterator(LS_OBJID id, L_ITERATOR* iterator);
DORVU_API RECERR L_LPDeleteTextElementIterator(LS_OBJID id, L_ITERATOR iterator);
DORVU_API RECERR L_LPInitTextElementIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPNextTextElement(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPAddLFieldCode(LS_OBJID id, _LS_COUNTRANGE range);
DORVU_API RECERR L_LPInitLFieldCodeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPNextLFieldCode(LS_OBJID id, _LS_COUNTRANGE* range, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPAddLCrossRef(LS_OBJID id);
DORVU_API RECERR L_LPInitLCrossRefIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPNextLCrossRefId(LS_OBJID id, _LS_COUNTRANGE* range, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// How many cross-references point at the paragraph.
DORVU_API RECERR L_LPGetCrossRefCounter(LS_OBJID id, int32_t* count);

// The text: one code unit for each letter.
DORVU_API RECERR L_LPGetText(LS_OBJID id, const char16_t** text);
DORVU_API RECERR L_LPGetLetters(LS_OBJID id, const _LS_LETTER** letters, _LS_COUNTRANGE range);
// `after` is the index of a letter, or -1 for the front. The ranges and format spans of the page follow.
DORVU_API RECERR L_LPInsertText(LS_OBJID id, const char16_t* text, int32_t after);
DORVU_API RECERR L_LPDeleteText(LS_OBJID id, _LS_COUNTRANGE range);
// Shares the rectangle out among the letters.
DORVU_API RECERR L_LPSetRect(LS_OBJID id, _LS_COUNTRANGE range, const tagRECT& rect, int32_t baseLine);
// Changes only the fields that the format sets.
DORVU_API RECERR L_LPSetCharFormat(LS_OBJID id, _LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format);
DORVU_API RECERR L_LPSetFontId(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID font);
DORVU_API RECERR L_LPSetLCharStyle(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID style);

// The words that start in the paragraph, in the order of the text.
DORVU_API RECERR L_LPInitPWordInfoIterator(LS_OBJID id);
DORVU_API RECERR L_LPNextPWordInfoId(LS_OBJID id, LS_OBJID* next, _LS_COUNTRANGE* range);

// Runs: stretches of letters with one format, font and style. The getters speak of the run given last; `inherited`
// fills what it does not set from its character style, then from that of the paragraph's style.
DORVU_API RECERR L_LPInitTextRunIterator(LS_OBJID id);
DORVU_API RECERR L_LPNextTextRun(LS_OBJID id, _LS_COUNTRANGE* range, bool* isRun);
DORVU_API RECERR L_LPGetTextRunText(LS_OBJID id, const char16_t** text);
DORVU_API RECERR L_LPGetTextRunFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format, bool inherited);
DORVU_API RECERR L_LPGetTextRunFontSize(LS_OBJID id, int32_t* size, bool* isSet, bool inherited);
DORVU_API RECERR L_LPGetTextRunSubSuperScript(LS_OBJID id, _LE_SUBSUPERSCRIPT* script, bool* isSet, bool inherited);
DORVU_API RECERR L_LPGetTextRunLFontId(LS_OBJID id, LS_OBJID* font, bool inherited);
DORVU_API RECERR L_LPGetTextRunLCharStyle(LS_OBJID id, LS_OBJID* style);
// Those of the run's last letter.
DORVU_API RECERR L_LPGetTextRunMakeUpBits(LS_OBJID id, uint32_t* makeUp);
// From now on a run also ends after a letter with one of these make-up bits, and before none. With `inherited`,
// letters that look the same once their styles are applied share a run.
DORVU_API RECERR L_LPSetEndOfTextRun(LS_OBJID id, uint32_t makeUp, bool inherited);
// From now on a run also ends before a letter with one of these make-up bits.
DORVU_API RECERR L_LPSetEndOfTextRunBeforeMakeUp(LS_OBJID id, uint32_t makeUp);
