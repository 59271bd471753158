// A frame: a positioned, perhaps decorated box with a layout of its own.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LFROpenLFramed(LS_OBJID id);
DORVU_API RECERR L_LFRCloseLFramed(LS_OBJID id);
DORVU_API RECERR L_LFRDeleteLFramed(LS_OBJID id);
DORVU_API RECERR L_LFRSave(LS_OBJID id);

DORVU_API RECERR L_LFRGetFrameType(LS_OBJID id, _LE_FRAMETYPE* frameType);
DORVU_API RECERR L_LFRSetFrameType(LS_OBJID id, _LE_FRAMETYPE frameType);
DORVU_API RECERR L_LFRGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LFRSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LFRGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape);
DORVU_API RECERR L_LFRSetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape);
DORVU_API RECERR L_LFRGetDistanceFromText(LS_OBJID id, _LS_MARGIN* distanceFromText);
DORVU_API RECERR L_LFRSetDistanceFromText(LS_OBJID id, const _LS_MARGIN& distanceFromText);
DORVU_API RECERR L_LFRGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_LFRSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);
DORVU_API RECERR L_LFRGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor);
DORVU_API RECERR L_LFRSetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor);
DORVU_API RECERR L_LFRGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LFRSetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LFRGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LFRSetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LFRGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LFRSetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LFRGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LFRSetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LFRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LFRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

DORVU_API LS_OBJID L_LFRAddLArea(LS_OBJID id);
DORVU_API LS_OBJID L_LFRInsertLArea(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRInsertThisLArea(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFRAddLColumn(LS_OBJID id);
DORVU_API LS_OBJID L_LFRInsertLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRInsertThisLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFRAddLMultiColumn(LS_OBJID id);
DORVU_API LS_OBJID L_LFRInsertLMultiColumn(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRInsertThisLMultiColumn(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFRAddLFramed(LS_OBJID id);
DORVU_API LS_OBJID L_LFRInsertLFramed(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRInsertThisLFramed(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LFRAddLRuleLine(LS_OBJID id);
DORVU_API LS_OBJID L_LFRInsertLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRInsertThisLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LFRGetNumberOfLArealike(LS_OBJID id, int32_t* count);
DORVU_API RECERR L_LFRInitLArealikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LFRNextLArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
