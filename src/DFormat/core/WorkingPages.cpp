// Which pages the formatter reads and formats again, and the store pages that it holds open meanwhile.
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CNotification.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/UpdatePageData.h"
#include "Nupa/logical/NupaDHdrFooter.h"

namespace {

constexpr size_t kMaxOpenPages = 11;
// A change in one of these means that somebody has worked on the page.
constexpr uint32_t kWatchedPageStates = kWrittenPageStates | L_PS_PAGE_FORMATTED;
// The work on a page that depends on other pages.
constexpr uint32_t kSharedWork = DFM_HeaderFooter | DFM_MarginConsolidation;
// For each record, once for opening and once for reading.
constexpr uint32_t kStepsPerPage = 2;

// The steps of the reload of one working page, in 16 bits like the counts they come from.
uint16_t ReloadStep(size_t recordCount, size_t workingCount) {
  // Spreads two steps per record over the working pages. With 10 records and 4 working pages, each
  // reload reports 2 * 10 / 4 = 5 steps; with 3 it reports 6, so 18 of the 20 are used.
  const auto records = static_cast<uint16_t>(recordCount);
  const auto working = static_cast<uint16_t>(workingCount);
  // 65536 working pages wrap to 0; they get no steps rather than a division by zero.
  return working == 0 ? 0 : static_cast<uint16_t>(kStepsPerPage * records / working);
}

bool HasLogicalPage(const DFReporter& reporter, const CPageInfo& page) {
  if (page.m_logicalPage) return true;
  LS_OBJID logicalPage;
  reporter.Check(L_PGGetLogicalPage(page.m_pageheaderId, &logicalPage),
                 "L_PGGetLogicalPage( pIt->second.m_pageheaderId, &logicalPage )");
  return !logicalPage.IsNull();
}

void OpenMarkedPage(CDocFormatter& formatter, DFTrace& trace, LS_OBJID pageId, const CPageInfo& page) {
  constexpr DFFailureTexts kFailures{"Dorvu Error -  Open Page error", "DocFormatter - Open Page error",
                                     "Internal Error - Open Page error"};
  try {
    formatter.OpenPage(pageId);
    if (page.NeedsWork(DFM_HeaderFooter)) formatter.OpenPage(formatter.m_virtualPageId);
  } catch (RECERR) {
    trace.ReportCaught(kFailures);
  } catch (const CDFError&) {
    trace.ReportCaught(kFailures);
  } catch (...) {
    trace.ReportCaught(kFailures);
    trace.End();
    throw;
  }
}

}  // namespace

void CDocFormatter::ForceToFormatPage(LS_OBJID pageId, uint32_t formatFlags) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ForceToFormatPage");
  CPageInfo* page = FindPage(pageId);
  if (!page) return;
  kDFFormatterLog.Line(2, "--- SET ForceToFormatPage PgId:%d, old_force2format:%d, new_force2format:%d", pageId.pageId,
                       page->m_force_to_format, formatFlags);
  // Adds to earlier requests and clears none of them. The log line shows the flags asked for, not
  // the union: with 1 forced and 2 asked, it gives 2 as new while the record holds 3.
  page->m_force_to_format |= formatFlags;
}

void CDocFormatter::ForceToFormatAllPage(uint32_t formatFlags) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ForceToFormatAllPage");
  for (auto& [pageId, page] : m_pageMap) page.m_force_to_format |= formatFlags;
  kDFFormatterLog.Line(2, "--- SET ForceToFormatALLPage new_force2format:%d", formatFlags);
}

void CDocFormatter::AddWorkingPage(LS_OBJID pageId) {
  // Ids of another storage and ids that are not a page's are dropped. A page without a record
  // still joins the set, but has nothing to mark as changed.
  if (!IsPageOfStorage(pageId, m_storageId)) return;
  m_workingPages.insert(pageId);
  if (CPageInfo* page = FindPage(pageId)) page->m_changed = true;
}

void CDocFormatter::TakeUpModifiedPages(uint32_t formatFlags) {
  if (!m_notification) return;
  for (const LS_OBJID pageId : m_notification->GetModifiedPages()) {
    AddWorkingPage(pageId);
    ForceToFormatPage(pageId, formatFlags & DFM_HeaderFooter);
  }
  // Forgotten once taken up, so that the next call does not mark the same pages again.
  m_notification->ForgetModifications();
}

void CDocFormatter::RegisterToUpdatePageChangedPages(uint32_t formatFlags) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RegisterToUpdatePageChangedPages");
  TakeUpModifiedPages(formatFlags);

  for (auto& [pageId, page] : m_pageMap) {
    if (page.IsMarkedForRemoval()) continue;
    const uint32_t inStore = page.GetPageState(PageList());
    // Compared before the store's bits are merged into the record, which would hide the ones that
    // are new. With watched bits 3, record 1 and store 3, the difference is 2 and the page is
    // stale. A page that the store does not report as loaded is stale in any case.
    const bool stale = ((inStore ^ page.m_pagestate) & kWatchedPageStates) || !(inStore & L_PS_LOADED);
    page.m_pagestate |= inStore;
    const bool hasLogicalPage = HasLogicalPage(trace, page);

    if (stale) AddWorkingPage(pageId);
    // A page that is not stale but not yet formatted gets only its formatting forced, without
    // joining the working pages. Without a logical page nothing is forced here, though a stale
    // page is still read again.
    if (hasLogicalPage && (stale || !(inStore & L_PS_FORMATTED))) ForceToFormatPage(pageId, formatFlags);
  }
}

// Follows the links one step only: relatives of relatives are not looked up. The page itself comes
// first, then the pages of headers and footers whose article lies on it, and with DFM_HeaderFooter
// also the pages of those that list it. Each page found has the shared part of the flags forced on
// it.
void CDocFormatter::FindRelativePages(LS_OBJID pageId, IndexedObjIdList& relatives, uint32_t formatFlags) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FindRelativePages");
  if (relatives.Contains(pageId)) return;

  const auto collect = [&](const TiedIds& pages) {
    for (const LS_OBJID relative : pages) {
      relatives.InsertUnique(relative);
      ForceToFormatPage(relative, formatFlags & kSharedWork);
    }
  };
  collect({pageId});
  // By their articles: the order of the relatives decides which pages open first, and the order of the refreshes.
  for (const auto& [articleId, hdrFooter] : m_logDoc->m_hdrfooterarticles) {
    if (PageOfObject(hdrFooter->m_article) == pageId) collect(hdrFooter->m_pageIds);
  }
  if (!(formatFlags & DFM_HeaderFooter)) return;
  for (const auto& [articleId, hdrFooter] : m_logDoc->m_hdrfooterarticles) {
    if (hdrFooter->m_pageIds.contains(pageId)) collect(hdrFooter->m_pageIds);
  }
}

void CDocFormatter::UpdateWorkingPages() {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::UpdateWorkingPages");
  if (m_pageMap.empty()) return trace.OmitEnd();

  const uint32_t stepsPerHalf = kStepsPerPage * GetPageCount();
  // Opening and reloading each count two steps per record, so 10 records make 40 steps: 20 for
  // opening and up to 20 for reloading.
  m_progress.OpenRange(2 * stepsPerHalf, (m_progress.start + m_progress.end) / 2, m_progress.end);
  for (const auto& [pageId, page] : m_pageMap) {
    if (page.m_force_to_format != 0) OpenMarkedPage(*this, trace, pageId, page);
    ReportProgress(m_progress, kStepsPerPage);
  }

  // A page without a record is passed over by the reload, but it still has its share of the steps.
  if (!m_workingPages.empty()) {
    const uint16_t step = ReloadStep(GetPageCount(), m_workingPages.size());
    for (const LS_OBJID pageId : m_workingPages) {
      UpdatePageData(*this, pageId);
      ReportProgress(m_progress, step);
    }
  }
  // Walks the logical document's order rather than the set's; a working page that is absent from
  // it gets no refresh.
  for (const LS_OBJID pageId : m_logDoc->m_pages) {
    if (m_workingPages.contains(pageId)) RefreshArticleView(pageId);
  }
  // Cleared only at the end, so that an exception on the way leaves the whole set for the next
  // call.
  m_workingPages.clear();
}

void CDocFormatter::OpenPage(LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::OpenPage");
  if (m_openPages.contains(pageId)) return trace.OmitEnd();
  // A page over the limit is logged and left closed, and the caller sees no failure. The virtual
  // page takes up a place too.
  if (m_openPages.size() >= kMaxOpenPages) {
    return kDFFormatterLog.Line(1, "\t\t\t !!! OpenPage size error (%d)", pageId.pageId);
  }
  try {
    trace.Check(L_PGOpenPage(pageId), "L_PGOpenPage(pageheaderId)");
  } catch (RECERR) {
    trace.End();
    throw;
  }
  // Recorded only after the store has opened it, so that ClosePages does not close a page that
  // failed to open.
  m_openPages.insert(pageId);
}

void CDocFormatter::ClosePages() {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ClosePages");
  for (auto& [pageId, page] : m_pageMap) page.ReleasePage();
  while (!m_openPages.empty()) {
    // Taken out of the set before the close, so that a failed close is not tried again and the
    // loop still ends.
    const LS_OBJID pageId = m_openPages.extract(m_openPages.begin()).value();
    trace.Guard(DFFailureTexts("Dorvu Error -  Close Page error"),
                [&] { trace.Check(L_PGClosePage(pageId), "L_PGClosePage(*it)"); });
    ReportProgress(m_progress, 1);
  }
  m_nodeStorage.ReleaseUnreferencedNodes();
}
