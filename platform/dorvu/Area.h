// The innermost container of the layout: it owns paragraphs, pictures and tables.
#pragma once

#include "dorvu/Types.h"

// The bits of an area's flags.
constexpr uint32_t L_AF_IMAGE_UNDER_TEXT = 0x01;
// Each flag has a bit of its own, so they combine with |: L_AF_ON_IMAGE | L_AF_LINE_NUMBERS is
// 0x12. A new flag needs an unused bit, the next being 0x80.
constexpr uint32_t L_AF_ON_IMAGE = 0x02;
constexpr uint32_t L_AF_FORM_CONTENT = 0x04;
constexpr uint32_t L_AF_OUT_OF_CELL = 0x08;
constexpr uint32_t L_AF_LINE_NUMBERS = 0x10;
constexpr uint32_t L_AF_OVERLAPPED_IMAGE = 0x20;
constexpr uint32_t L_AF_PICTURE_LIKE = 0x40;

// Except for the functions that add or insert a child and return its id, the calls here return a
// RECERR and deliver results through pointers.
DORVU_API RECERR L_LAOpenLArea(LS_OBJID id);
DORVU_API RECERR L_LACloseLArea(LS_OBJID id);
DORVU_API RECERR L_LADeleteLArea(LS_OBJID id);
DORVU_API RECERR L_LASave(LS_OBJID id);

DORVU_API RECERR L_LAGetType(LS_OBJID id, _LE_AREATYPE* type);
DORVU_API RECERR L_LASetType(LS_OBJID id, _LE_AREATYPE type);
DORVU_API RECERR L_LAGetFlags(LS_OBJID id, uint32_t* flags);
// Takes the whole word, not a single flag. To add one, read the flags first, join the new bit and
// pass the result: 0x02 with 0x10 added is 0x12.
DORVU_API RECERR L_LASetFlags(LS_OBJID id, uint32_t flags);
DORVU_API RECERR L_LAGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LASetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LAGetOriginalShape(LS_OBJID id, _LS_SHAPE* originalShape);
DORVU_API RECERR L_LASetOriginalShape(LS_OBJID id, const _LS_SHAPE& originalShape);
DORVU_API RECERR L_LAGetDistanceFromText(LS_OBJID id, _LS_MARGIN* distanceFromText);
DORVU_API RECERR L_LASetDistanceFromText(LS_OBJID id, const _LS_MARGIN& distanceFromText);
DORVU_API RECERR L_LAGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_LASetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);
DORVU_API RECERR L_LAGetAnchor(LS_OBJID id, _LS_ANCHOR* anchor);
DORVU_API RECERR L_LASetAnchor(LS_OBJID id, const _LS_ANCHOR& anchor);
DORVU_API RECERR L_LAGetBorder(LS_OBJID id, _LS_BORDER* border);
DORVU_API RECERR L_LASetBorder(LS_OBJID id, const _LS_BORDER& border);
DORVU_API RECERR L_LAGetShadow(LS_OBJID id, _LS_SHADOW* shadow);
DORVU_API RECERR L_LASetShadow(LS_OBJID id, const _LS_SHADOW& shadow);
DORVU_API RECERR L_LAGetPattern(LS_OBJID id, _LS_PATTERN* pattern);
DORVU_API RECERR L_LASetPattern(LS_OBJID id, const _LS_PATTERN& pattern);
DORVU_API RECERR L_LAGetRoundCorner(LS_OBJID id, _LS_ROUNDCORNER* roundCorner);
DORVU_API RECERR L_LASetRoundCorner(LS_OBJID id, const _LS_ROUNDCORNER& roundCorner);
DORVU_API RECERR L_LAGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_LASetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);

// Add names only the area, while Insert also names the child it goes after. That child may be of
// another kind, since all kinds share one list.
DORVU_API LS_OBJID L_LAAddLPara(LS_OBJID id);
DORVU_API LS_OBJID L_LAInsertLPara(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LAInsertThisLPara(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LAAddLPic(LS_OBJID id);
DORVU_API LS_OBJID L_LAInsertLPic(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LAInsertThisLPic(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LAAddLTable(LS_OBJID id);
DORVU_API LS_OBJID L_LAInsertLTable(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LAInsertThisLTable(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LAGetNumberOfLParlike(LS_OBJID id, int32_t* count);
// Call this before L_LANextLParlikeId, with the same iterator in both calls; leaving it out of
// both passes null to both. The direction is chosen here and is not given again at each step.
DORVU_API RECERR L_LAInitLParlikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LANextLParlikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);
