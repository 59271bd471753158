/*
 * Runs the lists of a logical document, each in a slot of its own: pages, articles, fonts, styles,
 * paragraph attributes, and headers with footers. Calls that change the page list hold one common
 * mutex while they do so. Fonts, styles and the like are created by their add calls, while
 * articles exist beforehand and are linked in. Each list is walked by its Init call and then its
 * Next calls.
 */
#include "dorvu/Document.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/core/PageNames.h"
#include "dorvu/records/Document.h"
#include "dorvu/records/HeaderFooter.h"

using namespace dorvu;

RECERR L_DDOpenDLogicalDocument(LS_OBJID id) { return Open(id, L_OT_LOGICALDOCUMENT); }
RECERR L_DDCloseDLogicalDocument(LS_OBJID id) { return Close(id, L_OT_LOGICALDOCUMENT); }

// The languages are a plain array in the document's record, not a list of objects, so they have no
// iterator and are read and set as a whole.
RECERR L_DDGetLanguages(LS_OBJID id, const int32_t** languages, int32_t* count) {
  return GetArray(id, &DocumentRecord::languages, languages, count);
}
RECERR L_DDSetLanguages(LS_OBJID id, const int32_t* languages, int32_t count) {
  return SetArray(id, &DocumentRecord::languages, languages, count);
}

LS_OBJID L_DDAddPage(LS_OBJID id, const char16_t* name) {
  // Held over both the adding and the naming, so no other holder of this mutex finds the new page
  // before Named is done. The mutex is asked for without a document id, so it is not tied to one
  // document.
  const std::lock_guard lock(PageListMutex());
  return Named(Add({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, L_OT_PAGE), name);
}

LS_OBJID L_DDInsertPage(LS_OBJID id, LS_OBJID after, const char16_t* name) {
  const std::lock_guard lock(PageListMutex());
  // The insert has to come first, as Named works on the id it returns.
  return Named(Insert({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, after, L_OT_PAGE), name);
}

RECERR L_DDDeletePage(LS_OBJID id, LS_OBJID page) {
  const std::lock_guard lock(PageListMutex());
  return DeleteMember({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, page);
}

RECERR L_DDChangePageOrder(LS_OBJID id, LS_OBJID first, LS_OBJID second) {
  const std::lock_guard lock(PageListMutex());
  return SwapMembers({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, first, second);
}

// With pages A, B, C, D, moving A after C gives B, C, A, D, whereas exchanging the two with
// L_DDChangePageOrder gives C, B, A, D.
RECERR L_DDMovePageAfter(LS_OBJID id, LS_OBJID page, LS_OBJID after) {
  const std::lock_guard lock(PageListMutex());
  return MoveMember({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, page, after);
}

RECERR L_DDInitPageIterator(LS_OBJID id) { return Start({id, L_OT_LOGICALDOCUMENT, Slot::Pages}); }

RECERR L_DDNextPage(LS_OBJID id, LS_OBJID* page, const char16_t** name) {
  const RECERR result = Step({id, L_OT_LOGICALDOCUMENT, Slot::Pages}, nullptr, page);
  // The name is looked up by the id just stepped to, so page must point to storage even if the
  // name alone is wanted. A failed step is returned as it is, before name is touched.
  return Failed(result) ? result : GetPageName(*page, name);
}

// The article must exist already, unlike the members of the add calls, which are made on the spot.
// L_OT_LARTICLE states the type the member has to have.
RECERR L_DDInsertLArticle(LS_OBJID id, LS_OBJID after, LS_OBJID member) {
  return InsertLink({id, L_OT_LOGICALDOCUMENT, Slot::Articles}, after, member, L_OT_LARTICLE);
}
RECERR L_DDDeleteLArticleId(LS_OBJID id, LS_OBJID member) {
  return RemoveLink({id, L_OT_LOGICALDOCUMENT, Slot::Articles}, member, L_OT_LARTICLE);
}
RECERR L_DDInitLArticleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::Articles}, iterator, backwards);
}
// Gives no type back, since articles are what this slot is filled with.
RECERR L_DDNextLArticleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::Articles}, iterator, next);
}

// Each kind of shared object has its own slot, so a walk over the fonts does not run into styles
// or paragraph attributes.
LS_OBJID L_DDAddDFont(LS_OBJID id) { return Add({id, L_OT_LOGICALDOCUMENT, Slot::Fonts}, L_OT_DFONT); }
RECERR L_DDInitDFontIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::Fonts}, iterator, backwards);
}
RECERR L_DDNextDFontId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::Fonts}, iterator, next);
}

LS_OBJID L_DDAddDCharStyle(LS_OBJID id) { return Add({id, L_OT_LOGICALDOCUMENT, Slot::CharStyles}, L_OT_DCHARSTYLE); }
RECERR L_DDInitDCharStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::CharStyles}, iterator, backwards);
}
RECERR L_DDNextDCharStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::CharStyles}, iterator, next);
}

LS_OBJID L_DDAddDParaStyle(LS_OBJID id) { return Add({id, L_OT_LOGICALDOCUMENT, Slot::ParaStyles}, L_OT_DPARASTYLE); }
RECERR L_DDInitDParaStyleIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::ParaStyles}, iterator, backwards);
}
RECERR L_DDNextDParaStyleId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::ParaStyles}, iterator, next);
}

LS_OBJID L_DDAddDParaAttr(LS_OBJID id) { return Add({id, L_OT_LOGICALDOCUMENT, Slot::ParaAttrs}, L_OT_DPARAATTR); }
RECERR L_DDInitDParaAttrIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::ParaAttrs}, iterator, backwards);
}
RECERR L_DDNextDParaAttrId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::ParaAttrs}, iterator, next);
}

// The type is set as part of adding, because headers and footers share one slot and this field is
// what tells them apart.
LS_OBJID L_DDAddHdr(LS_OBJID id) {
  return AddWith({id, L_OT_LOGICALDOCUMENT, Slot::HeaderFooters}, &HeaderFooterRecord::type, L_HDRFOO_HEADER);
}
LS_OBJID L_DDAddFooter(LS_OBJID id) {
  return AddWith({id, L_OT_LOGICALDOCUMENT, Slot::HeaderFooters}, &HeaderFooterRecord::type, L_HDRFOO_FOOTER);
}
RECERR L_DDInitDHdrFooterIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_LOGICALDOCUMENT, Slot::HeaderFooters}, iterator, backwards);
}
// Headers and footers come mixed, in one walk, and the call does not say which is which; that
// stands in the member's own type.
RECERR L_DDNextDHdrFooterId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_LOGICALDOCUMENT, Slot::HeaderFooters}, iterator, next);
}
