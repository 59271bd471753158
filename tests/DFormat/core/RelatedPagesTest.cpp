// Which pages a change of one page brings back to work: those that share its headers and footers, and those whose
// neighbours changed.
#include <gmock/gmock.h>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "dorvu/Store.h"
#include "support/Format.h"

namespace {

using testing::ElementsAre;
using Ids = std::vector<LS_OBJID>;

class RelatedPages : public testing::Test {
 protected:
  explicit RelatedPages(uint32_t formatFlags = DFM_MarginConsolidation) {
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

TEST_F(RelatedPages, HeadersAndFootersOfAPageBringTheirPagesInTheOrderOfTheirArticles) {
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

TEST_F(RelatedPages, TheNewNeighboursOfAMovedPageAreFormattedAgain) {
  formatter->MovePage(pages[0], pages[2]);
  EXPECT_EQ(WorkOn(pages[1]), 0u);
  formatter->UpdateDocumentLevel();
  // Now 1 2 0 3: all but page 2 follow another page than before.
  EXPECT_THAT(Work(), testing::Each(DFM_MarginConsolidation));
}

TEST_F(RelatedPages, TheNewNeighboursOfSwappedPagesAreFormattedAgain) {
  formatter->ChangePageOrder(pages[0], pages[1]);
  formatter->UpdateDocumentLevel();
  // Now 1 0 2 3: the third page follows another page than before, the last does not.
  EXPECT_THAT(Work(), ElementsAre(DFM_MarginConsolidation, DFM_MarginConsolidation, DFM_MarginConsolidation, 0u));
}

}  // namespace
