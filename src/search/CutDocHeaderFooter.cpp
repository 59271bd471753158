#include "search/CutDocHeaderFooter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "Nupa/store/CopyStored.h"
#include "dorvu/Store.h"

namespace {

constexpr DFReporter kReporter("search/CutDocHeaderFooter", "CutDocHeaderFooter");

template <class Value>
Value Read(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  Value value{};
  ThrowIfFailed(get(id, &value));
  return value;
}

// What a copy made, to take away again.
struct MadeObjects {
  LS_OBJID header;
  MadeCopies copies;
};

void Delete(const MadeObjects& made) {
  if (made.header && L_IsValidObj(made.header)) ThrowIfFailed(L_DHFDeleteHdrFooter(made.header));
  DeleteCopies(made.copies);
}

std::vector<LS_OBJID> PagesOf(LS_OBJID header) {
  RECERR failure;
  std::vector<LS_OBJID> pages =
      StoreMembersKeepingWalk(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId, &failure);
  ThrowIfFailed(failure);
  return pages;
}

// In this order, as they were.
void SetPages(LS_OBJID header, const std::vector<LS_OBJID>& pages) {
  for (const LS_OBJID page : PagesOf(header)) ThrowIfFailed(L_DHFDeleteLLogicalPageId(header, page));
  for (const LS_OBJID page : pages) ThrowIfFailed(L_DHFAddLLogicalPage(header, page));
}

// A copy of the header or footer, made into `made` as it goes. Its letters, lines and word records are copied with it,
// but not the letters' other readings, which the source's letters keep; its paragraphs keep their flow and its areas
// their type and shape, and the fonts are tied to the document's in the store. A failure takes away all that it made.
void CopyHeaderFooter(LS_OBJID header, MadeObjects& made) {
  const LS_OBJID document = Read(L_LOGetParentId, header);
  const ParagraphCopyOptions paragraphs{
      .choices = LetterChoices::Cleared,
      .flow = ParagraphFlow::Copied,
      .textLines = true,
      .tieFont = [document](LS_OBJID source, LS_OBJID copy) { TieFontInStore(document, source, copy); },
  };
  try {
    made.header = Read(L_DHFGetType, header) == L_HDRFOO_HEADER
                      ? kReporter.CheckId(L_DDAddHdr(document), "header = L_DDAddHdr( documentId )")
                      : kReporter.CheckId(L_DDAddFooter(document), "footer = L_DDAddFooter( documentId )");
    const OpenedObject opened(made.header, L_DHFCloseHdrFooter);
    ThrowIfFailed(L_DHFSetWhereVisible(made.header, Read(L_DHFGetWhereVisible, header)));
    ThrowIfFailed(L_DHFSetShape(made.header, Read(L_DHFGetShape, header)));
    const LS_OBJID article = CopyGroupArticle(kReporter, Read(L_DHFGetLArticleId, header), paragraphs,
                                              {.shape = AreaShape::Copied, .type = AreaType::Copied}, made.copies);
    ThrowIfFailed(L_DHFSetLArticleId(made.header, article));
  } catch (...) {
    Delete(made);
    made = {};
    throw;
  }
}

}  // namespace

// Undone, the copy goes again, and the pages are listed as they were; redone, it is made anew from the header, which
// then reads as it did when it was first cut.
LS_OBJID CutDocHeaderFooter(LS_OBJID header, LS_OBJID keptPage, const std::set<LS_OBJID>& showing,
                            RedactionJournal& journal) {
  if (!CanCopyGroupArticle(Read(L_DHFGetLArticleId, header))) return L_NULL_ID;
  const std::vector<LS_OBJID> listed = PagesOf(header);
  std::vector<LS_OBJID> others = listed;
  std::erase(others, keptPage);
  // An odd-page or even-page one is also listed on the pages between and beside those that show it. The copy lists
  // only those that show it, from the first of them on, which it shows on: listed from a page of the other parity
  // before them, it would be read back on that page, which carries none of it. The next pass spreads it again.
  const uint32_t whereVisible = Read(L_DHFGetWhereVisible, header);
  const bool byParity = (whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE)) != 0 &&
                        (whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE)) != (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
  const auto made = std::make_shared<MadeObjects>();
  journal.Change(false, true, [=](bool cut) {
    if (!cut) {
      SetPages(header, listed);
      Delete(*made);
      return;
    }
    *made = {};
    CopyHeaderFooter(header, *made);
    if (byParity) ThrowIfFailed(L_DHFSetWhereVisible(made->header, whereVisible | L_WHERE_FIRSTPAGE));
    for (const LS_OBJID page : others) {
      ThrowIfFailed(L_DHFDeleteLLogicalPageId(header, page));
      if (!byParity || showing.contains(page)) ThrowIfFailed(L_DHFAddLLogicalPage(made->header, page));
    }
  });
  return made->header;
}

void MovePageToHeaderFooter(LS_OBJID logicalPage, LS_OBJID from, LS_OBJID to, RedactionJournal& journal) {
  const std::vector<LS_OBJID> listed = PagesOf(from);
  journal.Change(false, true, [=](bool moved) {
    if (!moved) {
      ThrowIfFailed(L_DHFDeleteLLogicalPageId(to, logicalPage));
      SetPages(from, listed);
      return;
    }
    ThrowIfFailed(L_DHFDeleteLLogicalPageId(from, logicalPage));
    ThrowIfFailed(L_DHFAddLLogicalPage(to, logicalPage));
  });
}
