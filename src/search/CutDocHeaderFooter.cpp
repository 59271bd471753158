#include "search/CutDocHeaderFooter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

LS_OBJID Made(LS_OBJID id) {
  if (!id) throw RECERR::StoreError;
  return id;
}

template <class Value>
Value Read(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  Value value{};
  ThrowIfFailed(get(id, &value));
  return value;
}

// What a copy made, to take away again. Its letters stay on the page, as those of a header that a pass deletes do.
struct MadeObjects {
  LS_OBJID header;
  LS_OBJID article;
  std::vector<LS_OBJID> areas;  // with their paragraphs
  std::vector<LS_OBJID> fonts;
  std::vector<LS_OBJID> words;
};

void Delete(const MadeObjects& made) {
  const auto drop = [](RECERR (*remove)(LS_OBJID), LS_OBJID id) {
    if (id && L_IsValidObj(id)) ThrowIfFailed(remove(id));
  };
  drop(L_DHFDeleteHdrFooter, made.header);
  drop(L_LARTDeleteLArticle, made.article);
  for (const LS_OBJID area : made.areas) drop(L_LADeleteLArea, area);
  for (const LS_OBJID font : made.fonts) drop(L_LFDeleteLFont, font);
  for (const LS_OBJID word : made.words) drop(L_PWIDeletePWordInfo, word);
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

struct Ranged {
  LS_OBJID id;
  _LS_COUNTRANGE range;
};

template <class Init, class Next>
std::vector<Ranged> RangedMembers(LS_OBJID paragraph, Init init, Next next) {
  std::vector<Ranged> members;
  ThrowIfFailed(init(paragraph, nullptr, false));
  for (Ranged member{}; Succeeded(next(paragraph, &member.range, &member.id, nullptr)) && member.id;) {
    members.push_back(member);
  }
  return members;
}

// Copies a paragraph into another area of its own page: its letters are appended to the page's.
class ParagraphCopy {
 public:
  ParagraphCopy(LS_OBJID source, LS_OBJID area, LS_OBJID document, LS_OBJID logicalPage, LS_OBJID physicalPage,
                MadeObjects& record)
      : m_source(source),
        m_document(document),
        m_logicalPage(logicalPage),
        m_physicalPage(physicalPage),
        m_made(record) {
    const OpenedObject opened(source, L_LPOpenLPara, L_LPCloseLPara);
    m_copy = Made(L_LAAddLPara(area));
    const OpenedObject made(m_copy, L_LPCloseLPara);
    CopyLetters();
    ThrowIfFailed(L_LPSetParFormat(m_copy, ReadFormat()));
    ThrowIfFailed(L_LPSetShape(m_copy, Read(L_LPGetShape, source)));
    CopyFieldCodes();
    CopyLinks();
    CopyTextLines();
    CopyWordRecords();
    CopyRuns();
  }

  LS_OBJID Id() const { return m_copy; }

 private:
  _LS_COUNTRANGE OnPage(_LS_COUNTRANGE inParagraph) const {
    return {inParagraph.low + m_firstLetter, inParagraph.high + m_firstLetter};
  }

  _LS_PARAGRAPHFORMAT ReadFormat() const {
    _LS_PARAGRAPHFORMAT format;
    ThrowIfFailed(L_LPGetParFormat(m_source, &format, L_TRUE));
    return format;
  }

  // The letters' other readings stay with the source's letters: a copy that pointed at them would change them with
  // its own.
  void CopyLetters() {
    m_region = Read(L_LPGetTextRegion, m_source);
    m_firstLetter = Read(L_PPGGetNumberOfLetters, m_physicalPage);
    const int32_t length = std::max(m_region.high - m_region.low, 0);
    if (length > 0) {
      const _LS_LETTER* letters = nullptr;
      ThrowIfFailed(L_LPGetLetters(m_source, &letters, {0, length}));
      std::vector<_LS_LETTER> copy(letters, letters + length);
      for (_LS_LETTER& letter : copy) letter.numOfChoices = 0;
      ThrowIfFailed(L_LPGAddLetters(m_logicalPage, copy.data(), length));
    }
    ThrowIfFailed(L_LPSetTextRegion(m_copy, OnPage({0, length})));
  }

  void CopyFieldCodes() const {
    for (const auto& [field, range] : RangedMembers(m_source, L_LPInitLFieldCodeIterator, L_LPNextLFieldCode)) {
      const LS_OBJID copy = Made(L_LPAddLFieldCode(m_copy, range));
      const OpenedObject made(copy, L_LFCCloseLFieldCode);
      ThrowIfFailed(L_LFCSetType(copy, Read(L_LFCGetType, field)));
      ThrowIfFailed(L_LFCSetIntParam1(copy, Read(L_LFCGetIntParam1, field)));
    }
  }

  void CopyLinks() const {
    for (const auto& [link, range] : RangedMembers(m_source, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId)) {
      const LS_OBJID copy = Made(L_LPAddLCrossRef(m_copy));
      const OpenedObject made(copy, L_LCRCloseLCrossRef);
      ThrowIfFailed(L_LCRSetRange(copy, OnPage(range)));
      if (const LS_OBJID referent = Read(L_LCRGetObjectId, link)) {
        ThrowIfFailed(L_LCRSetObjectId(copy, referent));
      } else {
        const char16_t* url = nullptr;
        ThrowIfFailed(L_LCRGetURL(link, &url));
        ThrowIfFailed(L_LCRSetURL(copy, url));
      }
    }
  }

  void CopyTextLines() const {
    for (const TypedObjId& line : StoreChildren(m_source, L_LPInitTextElementIterator, L_LPNextTextElement,
                                                [](RECERR code, bool) { ThrowIfFailed(code); })) {
      if (line.type != L_OT_LTEXTLINE) continue;
      const LS_OBJID copy = Made(L_LPAddLTextLine(m_copy));
      const OpenedObject made(copy, L_LTLCloseLTextLine);
      const _LS_COUNTRANGE range = Read(L_LTLGetRange, line.id);
      ThrowIfFailed(L_LTLSetRange(copy, OnPage({range.low - m_region.low, range.high - m_region.low})));
      ThrowIfFailed(L_LTLSetBoundingRect(copy, Read(L_LTLGetBoundingRect, line.id)));
    }
  }

  void CopyWordRecords() const {
    ThrowIfFailed(L_LPInitPWordInfoIterator(m_source));
    std::vector<Ranged> words;
    for (Ranged word{}; Succeeded(L_LPNextPWordInfoId(m_source, &word.id, &word.range)) && word.id;) {
      words.push_back(word);
    }
    for (const auto& [word, range] : words) {
      const LS_OBJID copy = Made(L_PPGAddPWordInfo(m_physicalPage));
      m_made.words.push_back(copy);
      const OpenedObject made(copy, L_PWIClosePWordInfo);
      ThrowIfFailed(L_PWISetShape(copy, Read(L_PWIGetShape, word)));
      ThrowIfFailed(L_PWIInitAlternativeWordIterator(word));
      for (const char16_t* reading = nullptr; Succeeded(L_PWINextAlternativeWord(word, &reading)) && reading;) {
        ThrowIfFailed(L_PWIAddAlternativeWord(copy, reading));
      }
      ThrowIfFailed(L_PWISetRange(copy, OnPage(range)));
      ThrowIfFailed(L_PWISetFlags(copy, Read(L_PWIGetFlags, word)));
    }
  }

  // Of its own, as a pass's copy has, which takes its fonts with it when it is deleted; the document's font that stands
  // for the source's stands for it too.
  LS_OBJID CopyOfFont(LS_OBJID font) {
    LS_OBJID& copy = m_fonts[font];
    if (copy) return copy;
    copy = Made(L_LPGAddLFont(m_logicalPage));
    m_made.fonts.push_back(copy);
    const OpenedObject made(copy, L_LFCloseLFont);
    ThrowIfFailed(L_LFSetAttr(copy, Read(L_LFGetAttr, font)));
    for (const TypedObjId& shared : StoreChildren(m_document, L_DDInitDFontIterator, L_DDNextDFontId)) {
      const std::vector<TypedObjId> fonts = StoreChildren(shared.id, L_DFInitLFontIterator, L_DFNextLFontId);
      if (std::ranges::find(fonts, font, &TypedObjId::id) == fonts.end()) continue;
      ThrowIfFailed(L_DFAddLFont(shared.id, copy));
      break;
    }
    return copy;
  }

  void CopyRuns() {
    ThrowIfFailed(L_LPInitTextRunIterator(m_source));
    ThrowIfFailed(L_LPSetEndOfTextRun(m_source, 0, L_FALSE));
    for (_LS_COUNTRANGE run;;) {
      bool isRun = false;
      ThrowIfFailed(L_LPNextTextRun(m_source, &run, &isRun));
      if (!isRun) return;
      _LS_CHARACTERFORMAT format;
      ThrowIfFailed(L_LPGetTextRunFormat(m_source, &format, L_FALSE));
      ThrowIfFailed(L_LPSetCharFormat(m_copy, run, format));
      LS_OBJID font;
      ThrowIfFailed(L_LPGetTextRunLFontId(m_source, &font, L_FALSE));
      if (font) ThrowIfFailed(L_LPSetFontId(m_copy, run, CopyOfFont(font)));
    }
  }

  const LS_OBJID m_source;
  const LS_OBJID m_document;
  const LS_OBJID m_logicalPage;
  const LS_OBJID m_physicalPage;
  MadeObjects& m_made;
  LS_OBJID m_copy;
  _LS_COUNTRANGE m_region{0, 0};
  int32_t m_firstLetter = 0;
  std::map<LS_OBJID, LS_OBJID> m_fonts;  // from the source's to the copy's
};

// The article's groups, and their paragraphs in areas like their sources', made anew on the same page.
class ArticleCopy {
 public:
  ArticleCopy(LS_OBJID source, LS_OBJID document, MadeObjects& record) : m_document(document), m_made(record) {
    LS_OBJID page = source;
    while (L_GetObjType(page) != L_OT_PAGE) ThrowIfFailed(L_LOGetParentId(page, &page));
    ThrowIfFailed(L_PGGetLogicalPage(page, &m_logicalPage));
    ThrowIfFailed(L_PGGetPhysicalPage(page, &m_physicalPage));
    m_copy = Made(L_LPGAddLArticle(m_logicalPage));
    m_made.article = m_copy;
    const OpenedObject made(m_copy, L_LARTCloseLArticle);
    CopyMembers(source, m_copy);
  }

  LS_OBJID Id() const { return m_copy; }

  // Groups of paragraphs, as a pass makes them.
  static bool CanCopy(LS_OBJID container) {
    return std::ranges::all_of(Members(container), [&](const TypedObjId& member) {
      if (member.type == L_OT_LGROUP) return CanCopy(member.id);
      return member.type == L_OT_LPARA && L_GetObjType(container) == L_OT_LGROUP;
    });
  }

 private:
  static std::vector<TypedObjId> Members(LS_OBJID container) {
    const auto fail = [](RECERR code, bool) { ThrowIfFailed(code); };
    return L_GetObjType(container) == L_OT_LARTICLE
               ? StoreChildren(container, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId, fail)
               : StoreChildren(container, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId, fail);
  }

  void CopyMembers(LS_OBJID source, LS_OBJID copy) {
    for (const TypedObjId& member : Members(source)) {
      if (member.type == L_OT_LPARA) {
        ThrowIfFailed(L_LGAddLParaId(copy, CopyParagraph(member.id)));
        continue;
      }
      const LS_OBJID group = Made(L_GetObjType(copy) == L_OT_LARTICLE ? L_LARTAddLGroup(copy) : L_LGAddLGroup(copy));
      const OpenedObject made(group, L_LGCloseLGroup);
      ThrowIfFailed(L_LGSetType(group, Read(L_LGGetType, member.id)));
      CopyMembers(member.id, group);
    }
  }

  LS_OBJID CopyParagraph(LS_OBJID paragraph) {
    LS_OBJID area = paragraph;
    while (L_GetObjType(area) != L_OT_LAREA) ThrowIfFailed(L_LOGetParentId(area, &area));
    return ParagraphCopy(paragraph, CopyOfArea(area), m_document, m_logicalPage, m_physicalPage, m_made).Id();
  }

  LS_OBJID CopyOfArea(LS_OBJID source) {
    LS_OBJID& copy = m_areas[source];
    if (copy) return copy;
    const OpenedObject opened(source, L_LAOpenLArea, L_LACloseLArea);
    copy = Made(L_LPGAddLArea(m_logicalPage));
    m_made.areas.push_back(copy);
    const OpenedObject made(copy, L_LACloseLArea);
    ThrowIfFailed(L_LASetShape(copy, Read(L_LAGetShape, source)));
    ThrowIfFailed(L_LASetBackgroundColor(copy, Read(L_LAGetBackgroundColor, source)));
    ThrowIfFailed(L_LASetBorder(copy, Read(L_LAGetBorder, source)));
    ThrowIfFailed(L_LASetType(copy, Read(L_LAGetType, source)));
    ThrowIfFailed(L_LASetFlags(copy, Read(L_LAGetFlags, source)));
    return copy;
  }

  const LS_OBJID m_document;
  MadeObjects& m_made;
  LS_OBJID m_logicalPage;
  LS_OBJID m_physicalPage;
  LS_OBJID m_copy;
  std::map<LS_OBJID, LS_OBJID> m_areas;  // from the source's to the copy's
};

// A copy of the header or footer, made into `made` as it goes.
void CopyHeaderFooter(LS_OBJID header, MadeObjects& made) {
  const LS_OBJID document = Read(L_LOGetParentId, header);
  made.header = Made(Read(L_DHFGetType, header) == L_HDRFOO_HEADER ? L_DDAddHdr(document) : L_DDAddFooter(document));
  const OpenedObject opened(made.header, L_DHFCloseHdrFooter);
  ThrowIfFailed(L_DHFSetWhereVisible(made.header, Read(L_DHFGetWhereVisible, header)));
  ThrowIfFailed(L_DHFSetShape(made.header, Read(L_DHFGetShape, header)));
  ThrowIfFailed(L_DHFSetLArticleId(made.header, ArticleCopy(Read(L_DHFGetLArticleId, header), document, made).Id()));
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
    CopyHeaderFooter(m_header, m_made);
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
  if (!ArticleCopy::CanCopy(Read(L_DHFGetLArticleId, header))) return L_NULL_ID;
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
