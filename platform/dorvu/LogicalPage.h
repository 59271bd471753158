// The logical layer of a page: its layout, its articles, its fonts and styles, and the formats of its letters.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LPGOpenLLogicalPage(LS_OBJID id);
DORVU_API RECERR L_LPGCloseLLogicalPage(LS_OBJID id);
DORVU_API RECERR L_LPGDeleteLLogicalPage(LS_OBJID id);

DORVU_API RECERR L_LPGGetPageSize(LS_OBJID id, _LS_SIZE* pageSize);
DORVU_API RECERR L_LPGSetPageSize(LS_OBJID id, _LS_SIZE pageSize);
DORVU_API RECERR L_LPGGetMargin(LS_OBJID id, _LS_MARGIN* margin);
DORVU_API RECERR L_LPGSetMargin(LS_OBJID id, const _LS_MARGIN& margin);
DORVU_API RECERR L_LPGGetLogicalPageSize(LS_OBJID id, _LS_SIZE* logicalPageSize);
DORVU_API RECERR L_LPGSetLogicalPageSize(LS_OBJID id, _LS_SIZE logicalPageSize);
DORVU_API RECERR L_LPGGetDisplacement(LS_OBJID id, int32_t* x, int32_t* y);
DORVU_API RECERR L_LPGSetDisplacement(LS_OBJID id, int32_t x, int32_t y);
DORVU_API RECERR L_LPGGetPageNumber(LS_OBJID id, int32_t* pageNumber);
DORVU_API RECERR L_LPGSetPageNumber(LS_OBJID id, int32_t pageNumber);
// The page settings of the run that made the logical page, as one value that the formatter makes of them and alone
// reads; L_NO_PAGE_SETTINGS for a page that no run marked, such as one stored before the value existed.
constexpr uint64_t L_NO_PAGE_SETTINGS = 0;
DORVU_API RECERR L_LPGGetPageSettings(LS_OBJID id, uint64_t* settings);
DORVU_API RECERR L_LPGSetPageSettings(LS_OBJID id, uint64_t settings);

// Ranges index the letters of the page. A character format changes only the fields that it sets.
DORVU_API RECERR L_LPGAddLetters(LS_OBJID id, const _LS_LETTER* letters, int32_t count);
DORVU_API RECERR L_LPGSetCharFormat(LS_OBJID id, _LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format);
DORVU_API RECERR L_LPGSetLFontId(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID font);
// Character format, font and style.
DORVU_API RECERR L_LPGClearFormats(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API LS_OBJID L_LPGAddLArea(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLArea(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInsertThisLArea(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPGAddLColumn(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInsertThisLColumn(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPGAddLMultiColumn(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLMultiColumn(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInsertThisLMultiColumn(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPGAddLFramed(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLFramed(LS_OBJID id, LS_OBJID after);
// An extra frame that is put first stays an extra frame.
DORVU_API RECERR L_LPGInsertThisLFramed(LS_OBJID id, LS_OBJID after);
DORVU_API LS_OBJID L_LPGAddLRuleLine(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInsertThisLRuleLine(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInitArealikeIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextArealikeId(LS_OBJID id, LS_OBJID* next, L_OBJTYPE* type, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPGAddExtraLFramed(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertExtraLFramed(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInitExtraLFramedIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextExtraLFramedId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPGAddLArticle(LS_OBJID id);
DORVU_API LS_OBJID L_LPGInsertLArticle(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInsertThisLArticle(LS_OBJID id, LS_OBJID after);
DORVU_API RECERR L_LPGInitArticleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextArticleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPGAddLFont(LS_OBJID id);
DORVU_API RECERR L_LPGInitLFontIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextLFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPGAddLCharStyle(LS_OBJID id);
DORVU_API RECERR L_LPGInitLCharStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextLCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_LPGAddLParaStyle(LS_OBJID id);
DORVU_API RECERR L_LPGInitLParaStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_LPGNextLParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);
