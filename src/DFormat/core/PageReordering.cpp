// Swapping and moving pages. What they share with other pages has to be worked out again.
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"

namespace {

constexpr uint32_t kLastIndex = 0xFFFFFFFF;

// Counts records in the map's key order, which need not be the document's page order. The value
// 0xFFFFFFFF stands for the last record. An index past the end, an empty map or a record marked
// for removal gives the null id, and the index overloads below then leave the pages alone.
LS_OBJID PageAtIndex(const PageInfoMap& pages, uint32_t index) {
  if (index == kLastIndex && !pages.empty()) return pages.rbegin()->second.m_pageheaderId;
  return index < pages.size() ? std::next(pages.begin(), index)->second.m_pageheaderId : L_NULL_ID;
}

void MarkAndOpen(CDocFormatter& formatter, const IndexedObjIdList& relatives, const char* logFormat) {
  for (const LS_OBJID pageId : relatives) {
    CPageInfo* page = formatter.FindPage(pageId);
    if (!page) continue;
    // Keeps the work already forced and adds those of the run's flags that the page's state also
    // holds. With forced 4, flags 6 and state 3, the result is 4 | (6 & 3) = 6.
    const uint32_t work = page->m_force_to_format | (formatter.m_formatFlags & page->m_pagestate);
    kDFFormatterLog.Line(1, logFormat, pageId.pageId, work, page->m_force_to_format);
    page->m_force_to_format = work;
    formatter.OpenPage(pageId);
  }
}

}  // namespace

void CDocFormatter::ChangePageOrder(LS_OBJID page1, LS_OBJID page2) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ChangePageOrder");
  if (!FindPage(page1)) return;
  kDFFormatterLog.Line(1, "\t\t\t ChangePageOrder (%d, %d)", page1.pageId, page2.pageId);
  IndexedObjIdList relatives;
  // Gathered before the swap, from the header and footer links as they stand then. The list holds
  // the page itself too, so it is opened with its relatives.
  FindRelativePages(page1, relatives, m_formatFlags);
  if (!FindPage(page2)) return;
  FindRelativePages(page2, relatives, m_formatFlags);

  m_logDoc->ChangePageOrder(page1, page2);
  MarkAndOpen(*this, relatives, "\t\t\t ChangedPages %d, m_force_to_format: new:%d old:%d");
}

void CDocFormatter::MovePage(LS_OBJID pageId, LS_OBJID after) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::MovePage");
  kDFFormatterLog.Line(1, "\t\t\t MovePage (%d, %d)", pageId.pageId, after.pageId);
  IndexedObjIdList relatives;
  for (const LS_OBJID id : {pageId, after}) {
    // Unlike in the swap, a missing record does not stop the move: that id only adds no relatives.
    if (FindPage(id)) FindRelativePages(id, relatives, m_formatFlags);
  }

  m_logDoc->MovePageAfter(pageId, after);
  MarkAndOpen(*this, relatives, "\t\t\t MovePage %d, m_force_to_format: new:%d old:%d");
}

void CDocFormatter::ChangePageOrder(uint32_t index1, uint32_t index2) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ChangePageOrder");
  const LS_OBJID page1 = PageAtIndex(m_pageMap, index1);
  const LS_OBJID page2 = PageAtIndex(m_pageMap, index2);
  if (index1 != index2 && page1 && page2) ChangePageOrder(page1, page2);
}

void CDocFormatter::MovePage(uint32_t index, uint32_t afterIndex) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::MovePage");
  const LS_OBJID pageId = PageAtIndex(m_pageMap, index);
  const LS_OBJID after = PageAtIndex(m_pageMap, afterIndex);
  if (index != afterIndex && pageId && after) MovePage(pageId, after);
}
