#include "search/CutDocHeaderFooter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "Nupa/store/CopyInStore.h"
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

bool Lists(const std::vector<LS_OBJID>& pages, LS_OBJID page) { return std::ranges::find(pages, page) != pages.end(); }

// Puts the page among the others where `order` has it: behind the last of them that comes before it there.
void PutInOrder(std::vector<LS_OBJID>& pages, LS_OBJID page, const std::vector<LS_OBJID>& order) {
  const auto place = std::ranges::find(order, page);
  auto at = pages.begin();
  for (auto other = pages.begin(); other != pages.end(); ++other) {
    if (std::find(order.begin(), place, *other) != place) at = other + 1;
  }
  pages.insert(at, page);
}

// In this order.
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

// The cut of a header's or footer's pages to a copy, as the journal undoes and redoes it. Between the two, others may
// format a page again, which makes its logical page anew and so takes it off every header and footer: it stays off
// them. Whatever else they did to the pages that the cut moved, to the header or to the copy, no undo can take back
// exactly: it is refused.
class HeaderCut {
 public:
  HeaderCut(LS_OBJID header, LS_OBJID keptPage, const std::set<LS_OBJID>& showing)
      : m_header(header), m_listed(PagesOf(header)), m_whereVisible(Read(L_DHFGetWhereVisible, header)) {
    // An odd-page or even-page one is also listed on the pages between and beside those that show it. The copy lists
    // only those that show it, from the first of them on, which it shows on: listed from a page of the other parity
    // before them, it would be read back on that page, which carries none of it. The next pass spreads it again.
    const uint32_t parity = m_whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
    m_byParity = parity != 0 && parity != (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
    for (const LS_OBJID page : m_listed) {
      if (page == keptPage) continue;
      m_taken.push_back(page);
      if (!m_byParity || showing.contains(page)) m_moved.insert(page);
    }
  }

  LS_OBJID Copy() const { return m_made.header; }

  void Make() {
    const std::vector<LS_OBJID> listed = PagesOf(m_header);
    const LS_OBJID letters = LettersOfHeader();
    m_firstLetter = Read(L_PPGGetNumberOfLetters, letters);
    m_made = {};
    m_copiedLetters.clear();
    try {
      CopyHeaderFooter(m_header, m_made);
    } catch (...) {
      // The letters that the copy added before it failed would hold the header's words where no paragraph reads them.
      const int32_t count = Read(L_PPGGetNumberOfLetters, letters);
      if (count > m_firstLetter) ThrowIfFailed(L_PPGDeleteLetters(letters, {m_firstLetter, count}));
      throw;
    }
    m_copiedLetters = LettersAt(letters, m_firstLetter, Read(L_PPGGetNumberOfLetters, letters) - m_firstLetter);
    if (m_byParity) ThrowIfFailed(L_DHFSetWhereVisible(m_made.header, m_whereVisible | L_WHERE_FIRSTPAGE));
    for (const LS_OBJID page : m_taken) {
      if (!Lists(listed, page)) continue;
      ThrowIfFailed(L_DHFDeleteLLogicalPageId(m_header, page));
      if (m_moved.contains(page)) ThrowIfFailed(L_DHFAddLLogicalPage(m_made.header, page));
    }
  }

  // The copy and its letters go again, and the header lists its pages as before, in their order.
  void TakeBack() const {
    if (!m_made.header) return;  // the copy failed, and took away all that it made
    std::vector<LS_OBJID> pages = PagesOf(m_header);
    const std::vector<LS_OBJID> inCopy = PagesOf(m_made.header);
    for (const LS_OBJID page : m_taken) {
      if (Lists(inCopy, page) || (!m_moved.contains(page) && L_IsValidObj(page))) PutInOrder(pages, page, m_listed);
    }
    SetPages(m_header, pages);
    Delete(m_made);
    // The store moves the letters of what others made since behind them.
    ThrowIfFailed(L_PPGDeleteLetters(LettersOfHeader(), CopiedRange()));
  }

  std::string WhyNotTakeBack() const {
    if (!m_made.header) return {};
    if (!L_IsValidObj(m_header) || !L_IsValidObj(m_made.header)) {
      return "a header or footer that the redaction parted, or its copy, is gone";
    }
    for (const LS_OBJID page : PagesOf(m_header)) {
      if (!Lists(m_listed, page) || Lists(m_taken, page)) {
        return "a header or footer that the redaction parted lists a page that the redaction took off it";
      }
    }
    const std::vector<LS_OBJID> inCopy = PagesOf(m_made.header);
    for (const LS_OBJID page : inCopy) {
      if (!m_moved.contains(page)) return "the copy of a header or footer lists a page that the redaction did not move";
    }
    for (const LS_OBJID page : m_moved) {
      if (!Lists(inCopy, page) && L_IsValidObj(page)) {
        return "a page that the redaction moved to a copy of its header or footer has moved on since";
      }
    }
    if (LettersAt(LettersOfHeader(), m_firstLetter, static_cast<int32_t>(m_copiedLetters.size())) != m_copiedLetters) {
      return "the letters of a copy of a header or footer have changed since";
    }
    return {};
  }

  std::string WhyNotMake() const {
    if (!L_IsValidObj(m_header)) return "a header or footer that the redaction parted is gone";
    for (const LS_OBJID page : PagesOf(m_header)) {
      if (!Lists(m_listed, page)) return "a header or footer that the redaction parted lists another page since";
    }
    return {};
  }

 private:
  LS_OBJID LettersOfHeader() const {
    LS_OBJID page = Read(L_DHFGetLArticleId, m_header);
    while (L_GetObjType(page) != L_OT_PAGE) page = Read(L_LOGetParentId, page);
    return Read(L_PGGetPhysicalPage, page);
  }

  _LS_COUNTRANGE CopiedRange() const {
    return {m_firstLetter, m_firstLetter + static_cast<int32_t>(m_copiedLetters.size())};
  }

  // None where the page no longer has them all.
  static std::vector<_LS_LETTER> LettersAt(LS_OBJID physicalPage, int32_t first, int32_t length) {
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    ThrowIfFailed(L_PPGGetLetters(physicalPage, &letters, &count));
    if (first < 0 || length < 0 || first + length > count) return {};
    return std::vector<_LS_LETTER>(letters + first, letters + first + length);
  }

  const LS_OBJID m_header;
  const std::vector<LS_OBJID> m_listed;  // before the cut, in their order
  const uint32_t m_whereVisible;
  bool m_byParity = false;
  std::vector<LS_OBJID> m_taken;  // off the header, in their order
  std::set<LS_OBJID> m_moved;     // of those, to the copy
  MadeObjects m_made;
  int32_t m_firstLetter = 0;  // of the copy's, appended to the page that holds the header's
  std::vector<_LS_LETTER> m_copiedLetters;
};

}  // namespace

LS_OBJID CutDocHeaderFooter(LS_OBJID header, LS_OBJID keptPage, const std::set<LS_OBJID>& showing,
                            RedactionJournal& journal) {
  if (!CanCopyGroupArticle(Read(L_DHFGetLArticleId, header))) return L_NULL_ID;
  const auto cut = std::make_shared<HeaderCut>(header, keptPage, showing);
  journal.Change(
      false, true, [cut](bool made) { made ? cut->Make() : cut->TakeBack(); },
      [cut](bool made) { return made ? cut->WhyNotMake() : cut->WhyNotTakeBack(); });
  return cut->Copy();
}

// Between the move and its undo, or the undo and its redo, others may format the page again, which takes it off every
// header and footer: it stays off them. Where they moved it elsewhere, no undo can take it back exactly.
void MovePageToHeaderFooter(LS_OBJID logicalPage, LS_OBJID from, LS_OBJID to, RedactionJournal& journal) {
  const std::vector<LS_OBJID> listed = PagesOf(from);
  const auto move = [=](bool moved) {
    if (!moved) {
      if (!Lists(PagesOf(to), logicalPage)) return;
      ThrowIfFailed(L_DHFDeleteLLogicalPageId(to, logicalPage));
      std::vector<LS_OBJID> pages = PagesOf(from);
      PutInOrder(pages, logicalPage, listed);
      return SetPages(from, pages);
    }
    if (!Lists(PagesOf(from), logicalPage)) return;
    ThrowIfFailed(L_DHFDeleteLLogicalPageId(from, logicalPage));
    ThrowIfFailed(L_DHFAddLLogicalPage(to, logicalPage));
  };
  const auto hindrance = [=](bool moved) -> std::string {
    if (!L_IsValidObj(from) || !L_IsValidObj(to))
      return "a header or footer that the redaction moved a page to is gone";
    if (moved) return {};
    if (Lists(PagesOf(from), logicalPage) || (!Lists(PagesOf(to), logicalPage) && L_IsValidObj(logicalPage))) {
      return "a page that the redaction moved to another header or footer has moved on since";
    }
    return {};
  };
  journal.Change(false, true, move, hindrance);
}
