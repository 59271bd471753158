#include "DFormat/logdoc/CHeaderFooterOrganizer.h"

#include <algorithm>

#include "DFormat/logdoc/CLogDoc.h"
#include "Util/TraceLog.h"

namespace {

constexpr TraceLog kTrace(TraceModule::DocFormatter, "DFormat/DFHeaderFooter");
constexpr TraceLog kDump(TraceModule::HeaderFooterDump, kDFLogDocSource);

std::string VisibilityText(uint32_t whereVisible) {
  if (whereVisible == L_WHERE_EVERYWHERE) return "EVERY ";
  if (whereVisible > L_WHERE_EVERYWHERE) return "EMPTY  ";
  std::string text;
  if (whereVisible & L_WHERE_FIRSTPAGE) text += "FIRST ";
  if (whereVisible & L_WHERE_ODDPAGE) text += "ODD   ";
  if (whereVisible & L_WHERE_EVENPAGE) text += "EVEN  ";
  return text;
}

const char* KindText(_LE_HDRFOOTYPE kind) {
  if (kind == L_HDRFOO_HEADER) return "HEADER";
  return kind == L_HDRFOO_FOOTER ? "FOOTER" : "HF_UNKNOWN";
}

bool Follows(LS_OBJID page, LS_OBJID previous) {
  return previous && page.sectionId == previous.sectionId && page.pageId == previous.pageId + 1;
}

}  // namespace

CHeaderFooterOrganizer::CHeaderFooterOrganizer(std::span<const LS_OBJID> pages) {
  for (const LS_OBJID pageId : pages) {
    m_pageIndex.emplace(pageId, m_pages.size());
    m_pages.push_back({pageId, static_cast<int32_t>(m_pages.size()) + 1});
  }
}

auto CHeaderFooterOrganizer::FindPage(LS_OBJID pageId) -> TPageHFInfo* {
  const auto entry = m_pageIndex.find(pageId);
  return entry == m_pageIndex.end() ? nullptr : &m_pages[entry->second];
}

auto CHeaderFooterOrganizer::ParityOf(const NupaDHdrFooter& hdrFooter) -> std::optional<Parity> {
  const uint32_t parityBits = hdrFooter.m_wherevisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
  if (parityBits == L_WHERE_ODDPAGE) return Parity::Odd;
  if (parityBits == L_WHERE_EVENPAGE) return Parity::Even;
  return std::nullopt;
}

void CHeaderFooterOrganizer::Claim(TPageHFInfo& page, Parity parity, const Ref<NupaDHdrFooter>& hdrFooter) {
  page.Of(hdrFooter->m_hdrfooter).Of(parity) = hdrFooter;
  hdrFooter->m_pageIds.insert(page.pageId);
}

bool CHeaderFooterOrganizer::ClaimIfFree(TPageHFInfo& page, Parity parity, const Ref<NupaDHdrFooter>& hdrFooter) {
  if (page.Of(hdrFooter->m_hdrfooter).Of(parity)) return false;
  Claim(page, parity, hdrFooter);
  return true;
}

auto CHeaderFooterOrganizer::MeasureStretch(const NupaDHdrFooter& hdrFooter) -> TAdditionalHFInfo {
  TAdditionalHFInfo info;
  for (const LS_OBJID pageId : hdrFooter.m_pageIds) {
    const TPageHFInfo* page = FindPage(pageId);
    if (!page) continue;
    if (!info.firstPageId || page->pageNumber < info.firstPageNumber) {
      info.firstPageId = pageId;
      info.firstPageNumber = page->pageNumber;
    }
    if (page->pageNumber > info.lastPageNumber) {
      info.lastPageId = pageId;
      info.lastPageNumber = page->pageNumber;
    }
  }
  info.cont = info.lastPageNumber - info.firstPageNumber + 1 == std::ssize(hdrFooter.m_pageIds) ||
              hdrFooter.m_wherevisible != L_WHERE_EVERYWHERE;
  return info;
}

void CHeaderFooterOrganizer::AddHdrFooter(const Ref<NupaDHdrFooter>& hdrFooter, bool assignAll) {
  if (hdrFooter->m_pageIds.empty()) return;
  const TAdditionalHFInfo info = MeasureStretch(*hdrFooter);
  if (assignAll) TakeParityFromPlaces(*hdrFooter, info);
  const std::optional<Parity> parity = ParityOf(*hdrFooter);
  const auto showsInStretch = [&](const TPageHFInfo& page) {
    if (page.pageId == info.firstPageId) return (hdrFooter->m_wherevisible & L_WHERE_FIRSTPAGE) != 0;
    if (parity) return (page.pageNumber % 2 == 0) == (parity == Parity::Even);
    return hdrFooter->m_wherevisible != L_WHERE_FIRSTPAGE;
  };

  for (const LS_OBJID pageId : hdrFooter->m_pageIds) {
    TPageHFInfo* page = FindPage(pageId);
    if (!page) continue;
    Slots& slots = page->Of(hdrFooter->m_hdrfooter);
    if (assignAll || showsInStretch(*page)) slots.shown = hdrFooter;
    if (parity) slots.Of(*parity) = hdrFooter;
  }
  m_additionalInfo.try_emplace(hdrFooter, info);
}

// The formatter may cut an odd-page or even-page header by the printed page numbers, which need not share the parity
// of the pages' places (a report whose pages 11 and 13 are the document's second and fourth). The store and the load
// count pages by place: stored as it is, such a header would be read back on none of its pages and on those between
// them, which carry none. When every page it shows sits on a place of the other parity, it is stored with that parity.
// A one-page header is left as it is: its parity is decided again by its place when it is organized.
void CHeaderFooterOrganizer::TakeParityFromPlaces(NupaDHdrFooter& hdrFooter, const TAdditionalHFInfo& info) {
  const std::optional<Parity> parity = ParityOf(hdrFooter);
  if (!parity || hdrFooter.m_pageIds.size() == 1) return;
  bool placed = false;
  for (const LS_OBJID pageId : hdrFooter.m_pageIds) {
    const TPageHFInfo* page = FindPage(pageId);
    if (!page || (pageId == info.firstPageId && (hdrFooter.m_wherevisible & L_WHERE_FIRSTPAGE))) continue;
    if ((page->pageNumber % 2 == 0) == (parity == Parity::Even)) return;
    placed = true;
  }
  if (placed) hdrFooter.m_wherevisible ^= L_WHERE_ODDPAGE | L_WHERE_EVENPAGE;
}

auto CHeaderFooterOrganizer::DecideParity(TPageHFInfo& page, _LE_HDRFOOTYPE kind, const NupaDHdrFooter* deciding)
    -> std::optional<Parity> {
  if (&page == &m_pages.front() || &page == &m_pages.back()) return std::nullopt;
  const Ref<NupaDHdrFooter>& around = Before(page).Of(kind).shown;
  if (around != After(page).Of(kind).shown) return std::nullopt;

  const Slots& slots = page.Of(kind);
  const bool evenIsFree = !slots.even || slots.even == around || (deciding && slots.even.get() == deciding);
  if (page.pageNumber % 2 == 0 && evenIsFree) return Parity::Even;
  if (!slots.odd || slots.odd == around) return Parity::Odd;
  return std::nullopt;
}

void CHeaderFooterOrganizer::Organize() {
  kLogDocReporter.Guard(kIgnoredLogDocFailure, [this] {
    SpreadBetweenPages(L_HDRFOO_HEADER);
    SpreadBetweenPages(L_HDRFOO_FOOTER);
    for (const auto& [hdrFooter, info] : m_additionalInfo) {
      if (hdrFooter->m_pageIds.size() == 1) ClassifySinglePage(hdrFooter);
    }
    for (const auto& [hdrFooter, info] : m_additionalInfo) {
      if (ParityOf(*hdrFooter) && hdrFooter->m_wherevisible < L_WHERE_EVERYWHERE) ExtendStretch(hdrFooter, info);
    }
    for (const auto& [hdrFooter, info] : m_additionalInfo) KeepFirstPageShown(*hdrFooter);
  });
}

void CHeaderFooterOrganizer::SpreadBetweenPages(_LE_HDRFOOTYPE kind) {
  for (size_t i = 1; i + 1 < m_pages.size(); ++i) {
    const Ref<NupaDHdrFooter>& around = m_pages[i - 1].Of(kind).shown;
    if (!around || around != m_pages[i + 1].Of(kind).shown) continue;
    if (const std::optional<Parity> parity = ParityOf(*around)) Claim(m_pages[i], *parity, around);
  }
}

void CHeaderFooterOrganizer::ClassifySinglePage(const Ref<NupaDHdrFooter>& hdrFooter) {
  TPageHFInfo* page = FindPage(*hdrFooter->m_pageIds.begin());
  if (!page) return;
  // A one-page header on an even page that an earlier save made an even-page one holds its page's even slot itself,
  // from being added. Taken as another's, the slot would make the header an odd-page one at the next save: stored over
  // the odd pages beside it, it would be read back on the one after it and no longer on its own page.
  if (const std::optional<Parity> parity = DecideParity(*page, hdrFooter->m_hdrfooter, hdrFooter.get())) {
    const bool grewBackward = ClaimIfFree(Before(*page), *parity, hdrFooter);
    const bool grewForward = ClaimIfFree(After(*page), *parity, hdrFooter);
    if (grewBackward || grewForward) {
      hdrFooter->m_wherevisible = parity == Parity::Even ? L_WHERE_EVENPAGE : L_WHERE_ODDPAGE;
      Claim(*page, *parity, hdrFooter);
      return;
    }
  }
  hdrFooter->m_wherevisible = L_WHERE_EVERYWHERE;
  Slots& slots = page->Of(hdrFooter->m_hdrfooter);
  slots.even = slots.odd = nullptr;
}

void CHeaderFooterOrganizer::ExtendStretch(const Ref<NupaDHdrFooter>& hdrFooter, const TAdditionalHFInfo& info) {
  const _LE_HDRFOOTYPE kind = hdrFooter->m_hdrfooter;
  const bool startsOnOwnParity = (info.firstPageNumber % 2 == 0) == (ParityOf(*hdrFooter) == Parity::Even);
  TPageHFInfo* first = FindPage(info.firstPageId);
  if (first && (startsOnOwnParity || !(hdrFooter->m_wherevisible & L_WHERE_FIRSTPAGE))) {
    const std::optional<Parity> parity = DecideParity(*first, kind);
    if (parity && ClaimIfFree(Before(*first), *parity, hdrFooter)) hdrFooter->m_wherevisible &= ~L_WHERE_FIRSTPAGE;
  }
  if (TPageHFInfo* last = FindPage(info.lastPageId)) {
    if (const std::optional<Parity> parity = DecideParity(*last, kind)) ClaimIfFree(After(*last), *parity, hdrFooter);
  }
}

// A load shows an odd-page or even-page header or footer on the first page of its stretch only with
// L_WHERE_FIRSTPAGE. A stretch that could not grow over the page before its first one (the page before is no neighbour
// to decide by, or another one of the same parity holds it) starts on a page that shows it: stored without that bit,
// it would be read back without that page, and a one-page header on none, and the load would delete its text while
// the store still named its pages.
void CHeaderFooterOrganizer::KeepFirstPageShown(NupaDHdrFooter& hdrFooter) {
  if (!ParityOf(hdrFooter) || (hdrFooter.m_wherevisible & L_WHERE_FIRSTPAGE)) return;
  TPageHFInfo* first = nullptr;
  for (const LS_OBJID pageId : hdrFooter.m_pageIds) {
    TPageHFInfo* page = FindPage(pageId);
    if (page && (!first || page->pageNumber < first->pageNumber)) first = page;
  }
  if (first && first->Of(hdrFooter.m_hdrfooter).shown.get() == &hdrFooter) {
    hdrFooter.m_wherevisible |= L_WHERE_FIRSTPAGE;
  }
}

void CHeaderFooterOrganizer::Finalize() {
  kLogDocReporter.Guard(kIgnoredLogDocFailure, [this] {
    for (const auto& [hdrFooter, info] : m_additionalInfo) {
      if (hdrFooter->m_wherevisible != L_WHERE_FIRSTPAGE) continue;
      if (TPageHFInfo* first = FindPage(info.firstPageId)) first->Of(hdrFooter->m_hdrfooter).shown = hdrFooter;
    }
    for (auto& [hdrFooter, info] : m_additionalInfo) TrimToShownPages(hdrFooter, info);
  });
}

void CHeaderFooterOrganizer::TrimToShownPages(const Ref<NupaDHdrFooter>& hdrFooter, TAdditionalHFInfo& info) {
  std::erase_if(hdrFooter->m_pageIds, [&](LS_OBJID pageId) {
    TPageHFInfo* page = FindPage(pageId);
    return !page || page->Of(hdrFooter->m_hdrfooter).shown != hdrFooter;
  });
  const TAdditionalHFInfo trimmed = MeasureStretch(*hdrFooter);
  info.firstPageId = trimmed.firstPageId;
  info.lastPageId = trimmed.lastPageId;
}

void CHeaderFooterOrganizer::LogFinalHFs(int level) const {
  if (!kDump.IsOn(level) && !kTrace.IsOn(level)) return;
  kDump.Line(level, "=== Final HFs by pages:");
  for (const TPageHFInfo& page : m_pages) {
    LogPageHF(level, "header", page, page.headers.shown);
    LogPageHF(level, "evenHeader", page, page.headers.even);
    LogPageHF(level, "oddHeader", page, page.headers.odd);
  }
  for (const TPageHFInfo& page : m_pages) {
    LogPageHF(level, "footer", page, page.footers.shown);
    LogPageHF(level, "evenFooter", page, page.footers.even);
    LogPageHF(level, "oddFooter", page, page.footers.odd);
  }

  kDump.Line(level, "=== Final HF list:");
  std::multimap<std::pair<LS_OBJID, _LE_HDRFOOTYPE>, Ref<NupaDHdrFooter>> byFirstPage;
  for (const auto& [hdrFooter, info] : m_additionalInfo) {
    const LS_OBJID firstPage = hdrFooter->m_pageIds.empty() ? L_NULL_ID : *hdrFooter->m_pageIds.begin();
    byFirstPage.emplace(std::pair(firstPage, hdrFooter->m_hdrfooter), hdrFooter);
  }
  for (const auto& [key, hdrFooter] : byFirstPage) {
    if (kTrace.IsOn(level)) LogHdrFooterKind(hdrFooter);
    kDump.Piece(level, "%s", hdrFooter->Box());
    if (kTrace.IsOn(level)) LogPageIdSetRanges(hdrFooter->m_pageIds, true);
  }
}

void CHeaderFooterOrganizer::LogPageHF(int level, const char* label, const TPageHFInfo& page,
                                       const Ref<NupaDHdrFooter>& hdrFooter) const {
  if (!hdrFooter) return;
  kDump.Piece(level, "[%.3u] %s: ", page.pageNumber, label);
  if (kTrace.IsOn(level)) LogHdrFooterKind(hdrFooter);
  LogAdditionalHFInfo(level, hdrFooter);
  kDump.Line(level, "");
}

void CHeaderFooterOrganizer::LogAdditionalHFInfo(int level, const Ref<NupaDHdrFooter>& hdrFooter) const {
  const auto entry = m_additionalInfo.find(hdrFooter);
  if (entry == m_additionalInfo.end()) return kDump.Piece(level, hdrFooter ? "NO TAdditionalHFInfo " : "NULL_AI ");
  const auto& [first, firstNumber, last, lastNumber, cont] = entry->second;
  kDump.Piece(level, "first-lastPageId: (%u,%u,%u)-(%u,%u,%u), first-lastPageNo: %d - %d, cont: %s ", first.sectionId,
              first.pageId, first.localId, last.sectionId, last.pageId, last.localId, firstNumber, lastNumber,
              cont ? "true" : "false");
}

void LogHdrFooterKind(const Ref<NupaDHdrFooter>& hdrFooter) {
  if (!hdrFooter) return kTrace.Piece(0, "NULL_HF ");
  kTrace.Piece(0, "%s %s where: %s ", KindText(hdrFooter->m_hdrfooter), hdrFooter->m_ownID,
               VisibilityText(hdrFooter->m_wherevisible));
}

void LogPageIdSetRanges(const TiedIds& pageIds, bool endLine) {
  for (auto first = pageIds.begin(); first != pageIds.end();) {
    auto last = first;
    while (std::next(last) != pageIds.end() && Follows(*std::next(last), *last)) ++last;
    kTrace.Piece(0, "%s", *first);
    if (last != first) kTrace.Piece(0, "...%s", *last);
    first = std::next(last);
  }
  if (endLine) kTrace.Line(0, "");
}
