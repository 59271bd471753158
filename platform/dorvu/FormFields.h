// The fields of a form. Their ranges index the letters of the page; Next and Prev chain the fields of one kind.
#pragma once

#include "dorvu/Types.h"

// Check boxes.
DORVU_API RECERR L_LCBOpenLCheckBox(LS_OBJID id);
DORVU_API RECERR L_LCBCloseLCheckBox(LS_OBJID id);
DORVU_API RECERR L_LCBDeleteLCheckBox(LS_OBJID id);

DORVU_API RECERR L_LCBGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LCBGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LCBSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LCBGetNext(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LCBSetNext(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LCBSetPrev(LS_OBJID id, LS_OBJID previous);

DORVU_API RECERR L_LCBGetFieldName(LS_OBJID id, const char16_t** fieldName);
DORVU_API RECERR L_LCBSetFieldName(LS_OBJID id, const char16_t* fieldName);
DORVU_API RECERR L_LCBGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LCBSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LCBGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LCBSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LCBGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LCBSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LCBGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LCBSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LCBGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LCBSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LCBGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LCBSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

// Texts to be circled.
DORVU_API RECERR L_LCTOpenLCircleText(LS_OBJID id);
DORVU_API RECERR L_LCTCloseLCircleText(LS_OBJID id);
DORVU_API RECERR L_LCTDeleteLCircleText(LS_OBJID id);

DORVU_API RECERR L_LCTGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LCTGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LCTSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LCTGetNext(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LCTSetNext(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LCTSetPrev(LS_OBJID id, LS_OBJID previous);

DORVU_API RECERR L_LCTGetFieldName(LS_OBJID id, const char16_t** fieldName);
DORVU_API RECERR L_LCTSetFieldName(LS_OBJID id, const char16_t* fieldName);
DORVU_API RECERR L_LCTGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LCTSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LCTGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LCTSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LCTGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LCTSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LCTGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LCTSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LCTGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LCTSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LCTGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LCTSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

// Input lines.
DORVU_API RECERR L_LILOpenLInputLine(LS_OBJID id);
DORVU_API RECERR L_LILCloseLInputLine(LS_OBJID id);
DORVU_API RECERR L_LILDeleteLInputLine(LS_OBJID id);

DORVU_API RECERR L_LILGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LILGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_LILSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_LILGetNext(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LILSetNext(LS_OBJID id, LS_OBJID next);
DORVU_API RECERR L_LILSetPrev(LS_OBJID id, LS_OBJID previous);

DORVU_API RECERR L_LILGetFieldName(LS_OBJID id, const char16_t** fieldName);
DORVU_API RECERR L_LILSetFieldName(LS_OBJID id, const char16_t* fieldName);
DORVU_API RECERR L_LILGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LILSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LILGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LILSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LILGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LILSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LILGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LILSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LILGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LILSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LILGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LILSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

// Graphics to be filled in.
DORVU_API RECERR L_LFGROpenLFillGraphics(LS_OBJID id);
DORVU_API RECERR L_LFGRCloseLFillGraphics(LS_OBJID id);
DORVU_API RECERR L_LFGRDeleteLFillGraphics(LS_OBJID id);

DORVU_API RECERR L_LFGRGetNextTab(LS_OBJID id, LS_OBJID* next);
DORVU_API RECERR L_LFGRGetFieldName(LS_OBJID id, const char16_t** fieldName);
DORVU_API RECERR L_LFGRSetFieldName(LS_OBJID id, const char16_t* fieldName);
DORVU_API RECERR L_LFGRGetBoundingRect(LS_OBJID id, tagRECT* boundingRect);
DORVU_API RECERR L_LFGRSetBoundingRect(LS_OBJID id, const tagRECT& boundingRect);
DORVU_API RECERR L_LFGRGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LFGRSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LFGRGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LFGRSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LFGRGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LFGRSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LFGRGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LFGRSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LFGRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LFGRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
