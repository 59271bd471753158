// The formatter's page records as pages come and go: which pages a change brings back to work (the pages that share
// headers and footers, and those whose neighbours changed), and which pages stay in the document.
#include <gmock/gmock.h>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "dorvu/Store.h"
#include "support/Format.h"

namespace {

using testing::ElementsAre;
using Ids = std::vector<LS_OBJID>;

class PageRecords : public testing::Test {
 protected:
  explicit PageRecords(uint32_t formatFlags = DFM_MarginConsolidation) {
    for (LS_OBJID& page : pages) page = document.AddEmptyPage();
    formatter.emplace(document.Storage(), CheckVirtualPage(document.Storage(), kExportSource), formatFlags);
    access.emplace(*formatter);
    formatter->UpdateDocumentLevel();
  }

  uint32_t WorkOn(LS_OBJID page) { return formatter->FindPage(page)->m_force_to_format; }
  std::vector<uint32_t> Work() {
    std::vector<uint32_t> work;
    for (const LS_OBJID page : pages) work.push_back(WorkOn(page));
    return work;
  }

  TestDocument document;
  std::array<LS_OBJID, 4> pages;
  std::optional<CDocFormatter> formatter;
  std::optional<CDocFormatter::Access> access;
};

TEST_F(PageRecords, HeadersAndFootersOfAPageBringTheirPagesInTheOrderOfTheirArticles) {
  const LS_OBJID logicalPage = L_PGAddLogicalPage(pages[0]);
  const LS_OBJID earlier = L_LPGAddLArticle(logicalPage);
  const LS_OBJID later = L_LPGAddLArticle(logicalPage);
  ASSERT_LT(earlier, later);
  // Made in the other order.
  formatter->m_logDoc->AddDocHeaderPages(later, std::array{pages[1], pages[2]}, 0, {});
  formatter->m_logDoc->AddDocFooterPages(earlier, std::array{pages[3]}, 0, {});

  IndexedObjIdList relatives;
  formatter->FindRelativePages(pages[0], relatives, DFM_HeaderFooter | DFM_CrossrefFind);
  EXPECT_THAT(Ids(relatives.begin(), relatives.end()), ElementsAre(pages[0], pages[3], pages[1], pages[2]));
  for (const LS_OBJID page : pages) EXPECT_EQ(WorkOn(page), DFM_HeaderFooter) << page.pageId;
}

TEST_F(PageRecords, TheNewNeighboursOfAMovedPageAreFormattedAgain) {
  formatter->MovePage(pages[0], pages[2]);
  EXPECT_EQ(WorkOn(pages[1]), 0u);
  formatter->UpdateDocumentLevel();
  // Now 1 2 0 3: all but page 2 follow another page than before.
  EXPECT_THAT(Work(), testing::Each(DFM_MarginConsolidation));
}

TEST_F(PageRecords, TheNewNeighboursOfSwappedPagesAreFormattedAgain) {
  formatter->ChangePageOrder(pages[0], pages[1]);
  formatter->UpdateDocumentLevel();
  // Now 1 0 2 3: the third page follows another page than before, the last does not.
  EXPECT_THAT(Work(), ElementsAre(DFM_MarginConsolidation, DFM_MarginConsolidation, DFM_MarginConsolidation, 0u));
}

TEST_F(PageRecords, ThePageAfterARemovedOneIsFormattedAgainAndAReadPageStaysInTheDocument) {
  // Read, and with nothing left to do.
  formatter->UpdateWorkingPages();
  for (const LS_OBJID page : pages) formatter->FindPage(page)->m_force_to_format = 0;

  formatter->RemovePage(pages[1]);
  formatter->UpdateDocumentLevel();
  // Now 0 2 3: only the page behind the gap follows another page than before.
  EXPECT_EQ(WorkOn(pages[0]), 0u);
  EXPECT_EQ(WorkOn(pages[2]), DFM_MarginConsolidation);
  EXPECT_EQ(WorkOn(pages[3]), 0u);

  // As a reader of the document adds each page again.
  formatter->AddPage(pages[0]);
  EXPECT_THAT(formatter->m_logDoc->m_pages, ElementsAre(pages[0], pages[2], pages[3]));
  EXPECT_THAT(formatter->m_logDoc->m_removedPages, ElementsAre(pages[1]));
}

// This formatter does no header and footer work. A page read again still leaves its headers and footers, so the pages
// that share them come back to that work for the next run that does it; the pages that a removed page leaves keep
// theirs, and only the page behind the gap comes back, for the work of this formatter.
TEST_F(PageRecords, APageReadAgainBringsBackThePagesOfItsHeadersAndARemovedOneDoesNot) {
  // Read first: reading a page takes it off its headers and footers.
  formatter->UpdateWorkingPages();
  // Their articles are on the virtual page, as those of the document's own headers and footers.
  const LS_OBJID logicalPage = L_PGAddLogicalPage(formatter->m_virtualPageId);
  formatter->m_logDoc->AddDocHeaderPages(L_LPGAddLArticle(logicalPage), std::array{pages[0], pages[1]}, 0, {});
  formatter->m_logDoc->AddDocFooterPages(L_LPGAddLArticle(logicalPage), std::array{pages[2], pages[3]}, 0, {});
  const auto nothingToDo = [&] {
    for (const LS_OBJID page : pages) formatter->FindPage(page)->m_force_to_format = 0;
  };

  nothingToDo();
  formatter->AddWorkingPage(pages[0]);
  formatter->UpdateWorkingPages();
  EXPECT_THAT(Work(), ElementsAre(DFM_HeaderFooter | DFM_MarginConsolidation, DFM_HeaderFooter, 0u, 0u));

  nothingToDo();
  formatter->RemovePage(pages[2]);
  formatter->UpdateDocumentLevel();
  EXPECT_EQ(WorkOn(pages[0]), 0u);
  EXPECT_EQ(WorkOn(pages[1]), 0u);
  EXPECT_EQ(WorkOn(pages[3]), DFM_MarginConsolidation);
}

TEST_F(PageRecords, EveryWorkingPageIsReloadedAndHasItsShareOfTheSteps) {
  formatter->UpdateWorkingPages();
  CPageInfo& leaving = *formatter->FindPage(pages[1]);
  formatter->MarkForRemovePage(pages[1]);
  DFParaInfo stale;
  stale.id = pages[1];
  leaving.m_tempparas.InsertUnique(stale);
  formatter->AddWorkingPage(pages[1]);
  for (const uint16_t unknown : {98, 99}) formatter->AddWorkingPage({pages[0].sectionId, unknown, 1});

  formatter->UpdateWorkingPages();
  EXPECT_TRUE(leaving.m_tempparas.empty());
  // 2 steps for each of the 4 records, then 8 / 3 for each of the 3 working pages.
  EXPECT_EQ(formatter->m_progress.count, 4 * 2 + 3 * 2u);
}

}  // namespace
