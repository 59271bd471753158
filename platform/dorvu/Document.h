// The logical document: the pages in their order, the sequence of articles, and what the pages share.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_DDOpenDLogicalDocument(LS_OBJID id);
DORVU_API RECERR L_DDCloseDLogicalDocument(LS_OBJID id);

// The array comes back as a pointer with its length, so the caller supplies no buffer.
DORVU_API RECERR L_DDGetLanguages(LS_OBJID id, const int32_t** languages, int32_t* count);
// Sets the whole array; to add one language, pass the present ones along with it.
DORVU_API RECERR L_DDSetLanguages(LS_OBJID id, const int32_t* languages, int32_t count);

// The page is created and named in one call, under the lock on page lists.
DORVU_API LS_OBJID L_DDAddPage(LS_OBJID id, const char16_t* name);
DORVU_API LS_OBJID L_DDInsertPage(LS_OBJID id, LS_OBJID after, const char16_t* name);
DORVU_API RECERR L_DDDeletePage(LS_OBJID id, LS_OBJID page);
// The two pages change places.
DORVU_API RECERR L_DDChangePageOrder(LS_OBJID id, LS_OBJID first, LS_OBJID second);
// Moves one page and leaves the others in their order among themselves, unlike an exchange.
DORVU_API RECERR L_DDMovePageAfter(LS_OBJID id, LS_OBJID page, LS_OBJID after);
// Takes no iterator, so a caller cannot keep two page walks over the same document apart. Finish
// one before starting the next.
DORVU_API RECERR L_DDInitPageIterator(LS_OBJID id);
// Needs L_DDInitPageIterator first. The id is read back to find the name, so page must not be
// null; use name after a successful call alone.
DORVU_API RECERR L_DDNextPage(LS_OBJID id, LS_OBJID* page, const char16_t** name = nullptr);

// The articles belong to their pages; the document only puts them in order.
DORVU_API RECERR L_DDInsertLArticle(LS_OBJID id, LS_OBJID after, LS_OBJID member);
// Takes the article out of the document's order; L_LARTDeleteLArticle is the call for deleting the
// article itself.
DORVU_API RECERR L_DDDeleteLArticleId(LS_OBJID id, LS_OBJID member);
DORVU_API RECERR L_DDInitLArticleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
// Follows the order set by L_DDInsertLArticle, which is a list apart from that of the pages.
DORVU_API RECERR L_DDNextLArticleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_DDAddDFont(LS_OBJID id);
DORVU_API RECERR L_DDInitDFontIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DDNextDFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_DDAddDCharStyle(LS_OBJID id);
DORVU_API RECERR L_DDInitDCharStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DDNextDCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_DDAddDParaStyle(LS_OBJID id);
DORVU_API RECERR L_DDInitDParaStyleIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DDNextDParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

DORVU_API LS_OBJID L_DDAddDParaAttr(LS_OBJID id);
DORVU_API RECERR L_DDInitDParaAttrIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
DORVU_API RECERR L_DDNextDParaAttrId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);

// Headers and footers join the same list; which of the two add calls is used decides the type.
DORVU_API LS_OBJID L_DDAddHdr(LS_OBJID id);
DORVU_API LS_OBJID L_DDAddFooter(LS_OBJID id);
DORVU_API RECERR L_DDInitDHdrFooterIterator(LS_OBJID id, L_ITERATOR iterator = nullptr, bool backwards = false);
// There is no type output here, so ask the member itself whether it is a header or a footer.
DORVU_API RECERR L_DDNextDHdrFooterId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator = nullptr);
