// Every style, paragraph attribute and font of the document opens, and so does what they and the pages' paragraphs
// name.

#include "DocumentSweep.h"

namespace sweep {

// Walks the ids that the `init`/`next` pair yields and opens each by itself. A failed open is
// reported and the loop goes on, so one broken object doesn't keep those after it from being
// tried.
template <class Init, class Next, class Open, class Close>
void DocumentSweep::CheckOpens(LS_OBJID document, const char* what, Init init, Next next, Open open, Close close) {
  for (const LS_OBJID id : Members(document, init, next)) {
    const RECERR result = open(id);
    if (Failed(result)) {
      Find("document style does not open", StrFormat("%s %d: %s", what, id.localId, CodeName(result)));
    } else {
      // Only an open that succeeded is paired with a close.
      close(id);
    }
  }
}

// Works in two passes: first what the document's own iterators list, then the links from paragraph
// to attributes to paragraph style to character style. The second pass also catches a link to an
// object that the iterators don't list. Without a logical document there is nothing to check.
void DocumentSweep::CheckStyles() {
  LS_OBJID document;
  if (Failed(L_SGetLogicalDocument(Storage(), &document)) || !document) return;
  CheckOpens(document, "character style", L_DDInitDCharStyleIterator, L_DDNextDCharStyleId, L_DCSOpenDCharStyle,
             L_DCSCloseDCharStyle);
  CheckOpens(document, "paragraph style", L_DDInitDParaStyleIterator, L_DDNextDParaStyleId, L_DPSOpenDParaStyle,
             L_DPSCloseDParaStyle);
  CheckOpens(document, "paragraph attributes", L_DDInitDParaAttrIterator, L_DDNextDParaAttrId, L_DPOpenDParaAttr,
             L_DPCloseDParaAttr);
  CheckOpens(document, "font", L_DDInitDFontIterator, L_DDNextDFontId, L_DFOpenDFont, L_DFCloseDFont);
  // And what the document's objects and the pages' paragraphs name.
  for (const LS_OBJID attributes : Members(document, L_DDInitDParaAttrIterator, L_DDNextDParaAttrId)) {
    CheckNamed("paragraph attributes", attributes, "paragraph style", L_DPGetDParaStyleId, L_DPSOpenDParaStyle,
               L_DPSCloseDParaStyle);
  }
  for (const LS_OBJID style : Members(document, L_DDInitDParaStyleIterator, L_DDNextDParaStyleId)) {
    CheckNamed("paragraph style", style, "character style", L_DPSGetDCharStyle, L_DCSOpenDCharStyle,
               L_DCSCloseDCharStyle);
  }
  for (const LS_OBJID page : m_order) {
    const LS_OBJID logical = from_store::LogicalPageOf(page);
    // A page without a logical page adds no paragraphs.
    for (const LS_OBJID paragraph : logical ? from_store::Descendants(logical, L_OT_LPARA) : Ids{}) {
      CheckNamed("paragraph", paragraph, "paragraph attributes", L_LPGetDParaAttrId, L_DPOpenDParaAttr,
                 L_DPCloseDParaAttr);
    }
  }
}

// Follows one link from `owner`.
template <class Get, class Open, class Close>
void DocumentSweep::CheckNamed(const char* what, LS_OBJID owner, const char* named, Get get, Open open, Close close) {
  LS_OBJID id;
  // A failed getter or a null id counts as naming nothing and isn't reported.
  if (Failed(get(owner, &id)) || !id) return;
  const RECERR result = open(id);
  if (Failed(result)) {
    // The last text holds the target alone: paragraphs 12 and 15 that both name attributes 7 of
    // page 3 differ in the message but share "paragraph attributes 3/7".
    Find("document style does not open",
         StrFormat("%s %d names %s %d: %s", what, owner.localId, named, id.localId, CodeName(result)),
         StrFormat("%s %u/%u", named, id.pageId, id.localId));
  } else {
    close(id);
  }
}

}  // namespace sweep
