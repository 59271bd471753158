// How the formatter's page map follows the store's page list: records come, go and are renumbered.
#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/RemovePageData.h"
#include "DFormat/structure/SetParentGroup.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "dorvu/DocumentInterface.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Object.h"
#include "dorvu/PhysicalPage.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

// Without the pages that only wait for the next save to be deleted: they have left the document, and would come back
// as new pages.
std::vector<LS_OBJID> PagesInStore(const DorvuPageList& pageList, const CLogDoc& logDoc) {
  std::vector<LS_OBJID> pages;
  const int32_t count = pageList.Count();
  for (int32_t index = 0; index < count; ++index) pages.push_back(pageList.PageAt(index)->Id());
  for (const LS_OBJID removed : logDoc.m_removedPages) std::erase(pages, removed);
  return pages;
}

bool AddNewPages(CDocFormatter& formatter, const std::vector<LS_OBJID>& pages) {
  bool added = false;
  int32_t number = 0;
  for (const LS_OBJID pageId : pages) {
    ++number;
    if (formatter.FindPage(pageId)) continue;
    formatter.OpenPage(pageId);
    formatter.AddPage(pageId);
    CPageInfo& page = formatter.m_pageMap.at(pageId);
    page.m_pageNumber = number;
    page.m_changed = true;
    if (formatter.HasFormatFlag(DFM_HeaderFooter)) formatter.OpenPage(formatter.m_virtualPageId);
    added = true;
  }
  return added;
}

// A page leaves: the pages before and after it become neighbours.
void MarkNeighboursChanged(CDocFormatter& formatter, LS_OBJID pageId) {
  const std::vector<LS_OBJID>& order = formatter.m_logDoc->m_pages;
  const auto position = std::ranges::find(order, pageId);
  if (position == order.end()) return;
  if (position != order.begin()) {
    if (CPageInfo* page = formatter.FindPage(*std::prev(position))) page->m_changed = true;
  }
  if (std::next(position) != order.end()) {
    if (CPageInfo* page = formatter.FindPage(*std::next(position))) page->m_changed = true;
  }
}

bool MarkVanishedPages(CDocFormatter& formatter, const std::vector<LS_OBJID>& pages) {
  const std::set<LS_OBJID> inStore(pages.begin(), pages.end());
  bool marked = false;
  for (const auto& [pageId, page] : formatter.m_pageMap) {
    if (inStore.contains(pageId)) continue;
    MarkNeighboursChanged(formatter, pageId);
    formatter.MarkForRemovePage(pageId);
    marked = true;
  }
  return marked;
}

// Marks and collects the relatives of every page that now follows one that was not its neighbour. It reads the page
// numbers from before the change.
IndexedObjIdList FindDisplacedPages(CDocFormatter& formatter, const std::vector<LS_OBJID>& pages) {
  IndexedObjIdList relatives;
  int32_t previousNumber = 0;
  for (const LS_OBJID pageId : pages) {
    CPageInfo& page = formatter.m_pageMap.at(pageId);
    if (!page.IsMarkedForRemoval() && std::abs(page.m_pageNumber - previousNumber) != 1) {
      formatter.FindRelativePages(pageId, relatives, formatter.m_formatFlags);
      page.m_changed = true;
    }
    previousNumber = page.m_pageNumber;
  }
  return relatives;
}

bool ShowsOnOneParity(const NupaDHdrFooter& hdrFooter) {
  const uint32_t parity = hdrFooter.m_wherevisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
  return parity == L_WHERE_ODDPAGE || parity == L_WHERE_EVENPAGE;
}

bool HasOddOrEvenHeaderOrFooter(const CLogDoc& logDoc, LS_OBJID pageId) {
  return std::ranges::any_of(logDoc.m_hdrFooters, [&](const Ref<NupaDHdrFooter>& hdrFooter) {
    return ShowsOnOneParity(*hdrFooter) && hdrFooter->m_pageIds.contains(pageId);
  });
}

// An odd-page or even-page header or footer is cut by the pages' places. A page added, removed or moved before a page
// puts it on the other parity though its neighbours stay, and the header it shows would then stand on the wrong pages:
// such a page and those it shares headers and footers with are marked too. It reads the page numbers from before the
// change.
void MarkPagesOnTheOtherParity(CDocFormatter& formatter, const std::vector<LS_OBJID>& pages) {
  IndexedObjIdList turned;
  int32_t number = 0;
  for (const LS_OBJID pageId : pages) {
    ++number;
    const CPageInfo& page = formatter.m_pageMap.at(pageId);
    if (page.IsMarkedForRemoval() || (page.m_pageNumber - number) % 2 == 0) continue;
    if (HasOddOrEvenHeaderOrFooter(*formatter.m_logDoc, pageId)) {
      formatter.FindRelativePages(pageId, turned, formatter.m_formatFlags);
    }
  }
}

void Regroup(const CPageInfo& page, const DFParaInfoMap& paras, _LE_GROUPTYPE oldType, _LE_GROUPTYPE newType) {
  IndexedObjIdPairList work;
  for (const DFParaInfo& para : paras) {
    const auto group = page.m_parasToGroup.find(para.id);
    if (group != page.m_parasToGroup.end()) work.InsertUnique({para.id, group->second});
  }
  std::map<LS_OBJID, LS_OBJID> newParents;
  SetParentGroup(work, newType, {oldType}, {}, newParents);
}

// A page that leaves the document keeps the text of its header and footer as its own.
void DemoteDocHeaderAndFooter(CDocFormatter& formatter, LS_OBJID pageId, const CPageInfo& page) {
  CheckedOpen logical(kReporter, page.m_logicalPage, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage,
                      "L_LPGOpenLLogicalPage( it->second.m_logicalPage)");
  CheckedOpen physical(kReporter, page.m_physicalPage, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage,
                       "L_PPGOpenLPhysicalPage( it->second.m_physicalPage )");
  LS_OBJID virtualPhysPageId;
  kReporter.Check(L_PGGetPhysicalPage(formatter.m_virtualPageId, &virtualPhysPageId),
                  "L_PGGetPhysicalPage( m_virtualPageId, &virtualPhysPageId )");
  CheckedOpen virtualPhysical(kReporter, virtualPhysPageId, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage,
                              "L_PPGOpenLPhysicalPage( virtualPhysPageId )");

  if (formatter.m_logDoc->GetPageDocHeaderId(pageId)) {
    Regroup(page, page.m_headerstore, L_GT_DOC_HEADER, L_GT_PAGE_HEADER);
  }
  if (formatter.m_logDoc->GetPageDocFooterId(pageId)) {
    Regroup(page, page.m_footerstore, L_GT_DOC_FOOTER, L_GT_PAGE_FOOTER);
  }

  virtualPhysical.Close("L_PPGCloseLPhysicalPage( virtualPhysPageId )");
  logical.Close("L_LPGCloseLLogicalPage( it->second.m_logicalPage)");
  physical.Close("L_PPGCloseLPhysicalPage( it->second.m_physicalPage )");
}

template <class Insert>
LS_OBJID InsertStorePage(CDocFormatter& formatter, Insert insert) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::InsertPage");
  const LS_OBJID pageId = insert();
  if (!pageId) return pageId;
  CheckedOpen opened(trace, pageId, L_PGClosePage);
  formatter.UpdateDocumentLevel();
  formatter.RefreshArticleView(pageId);
  opened.Close("L_PGClosePage(back)");
  return pageId;
}

}  // namespace

void CDocFormatter::UpdateDocumentLevel() {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::UpdateDocumentLevel");
  std::vector<LS_OBJID> pages;
  bool changed = false;
  try {
    const std::lock_guard lock(*m_pageList);
    pages = PagesInStore(*m_pageList, *m_logDoc);
    changed = AddNewPages(*this, pages);
  } catch (RECERR) {
    trace.End();
    throw;
  } catch (...) {
    trace.Warn("Internal Error - Reading error");
    trace.End();
    throw;
  }
  changed |= MarkVanishedPages(*this, pages);

  const IndexedObjIdList relatives = FindDisplacedPages(*this, pages);
  MarkPagesOnTheOtherParity(*this, pages);
  RenumberPages(pages);
  if (changed || m_docChanged) {
    m_logDoc->Update();
    m_docChanged = false;
  }
  EraseMarkedPageRecords();
  for (const LS_OBJID pageId : relatives) RefreshArticleView(pageId);
}

void CDocFormatter::RenumberPages(const std::vector<LS_OBJID>& pages) {
  int32_t number = 0;
  for (const LS_OBJID pageId : pages) {
    ++number;
    if (CPageInfo* page = FindPage(pageId)) page->m_pageNumber = number;
  }
}

void CDocFormatter::AddPage(LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::AddPage");
  try {
    // The page itself stays: erasing its record for good would delete the page from the store at the next save.
    if (const auto old = m_pageMap.find(pageId); old != m_pageMap.end()) ErasePageRecord(old, StorePage::Keep);
  } catch (RECERR code) {
    trace.End();
    if (code != RECERR::Stopped) throw;
    return trace.Warn("CANCELED ! - NOT SUPPORTED HERE");
  }
  m_pageMap.try_emplace(pageId, pageId);
  // Not a change of the page: the reader adds every page of a document that it reads.
  if (IsPageOfStorage(pageId, m_storageId)) m_workingPages.insert(pageId);
}

LS_OBJID CDocFormatter::InsertPage(const char16_t* name, LS_OBJID after) {
  return InsertStorePage(*this, [&] { return m_logDoc->InsertPageAfter(name, after); });
}

LS_OBJID CDocFormatter::InsertPage(const char16_t* name, uint32_t position) {
  return InsertStorePage(*this, [&] { return m_logDoc->InsertPageAt(name, position); });
}

void CDocFormatter::RemovePage(LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::RemovePage");
  const auto position = m_pageMap.find(pageId);
  if (position == m_pageMap.end()) return;
  MarkNeighboursChanged(*this, pageId);
  ErasePageRecord(position);
  trace.OmitEnd();
}

void CDocFormatter::RemovePage(int32_t index) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RemovePage");
  if (m_pageMap.empty()) return;
  const int32_t last = static_cast<int32_t>(m_pageMap.size()) - 1;
  ErasePageRecord(std::next(m_pageMap.begin(), index == -1 ? last : std::clamp(index, 0, last)));
}

void CDocFormatter::MarkForRemovePage(LS_OBJID pageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::MarkForRemovePage");
  if (CPageInfo* page = FindPage(pageId)) page->m_pageheaderId = L_NULL_ID;
}

void CDocFormatter::EraseMarkedPageRecords() {
  for (auto position = m_pageMap.begin(); position != m_pageMap.end();) {
    position = position->second.IsMarkedForRemoval() ? ErasePageRecord(position) : std::next(position);
  }
}

// Returns the position that followed; the end after a failure, which leaves the record where it is.
PageInfoMap::iterator CDocFormatter::ErasePageRecord(PageInfoMap::iterator position, StorePage storePage) {
  if (!m_workingPages.empty()) UpdateWorkingPages();

  const LS_OBJID pageId = position->first;
  const CPageInfo& page = position->second;
  auto next = m_pageMap.end();
  m_areaModifications.erase(pageId);
  try {
    if (L_GetObjType(page.m_logicalPage) != L_OT_NONE) DemoteDocHeaderAndFooter(*this, pageId, page);
    next = RemovePageData(*this, position);
  } catch (RECERR) {
    kReporter.ReportCaught(kIgnoredPageFailures);
  } catch (const CDFError&) {
    kReporter.ReportCaught(kIgnoredPageFailures);
  }

  if (storePage == StorePage::Delete) m_logDoc->RemovePage(pageId);
  kReporter.Log("End");
  return next;
}

void CDocFormatter::RefreshArticleView(LS_OBJID pageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RefreshArticleView");
  m_logDoc->DeletePageArticles(pageId);
  if (const CPageInfo* page = FindPage(pageId)) {
    for (const LS_OBJID articleId : page->m_pagearticles) m_logDoc->InsertPageArticles(pageId, articleId);
  }
}
