/*
 * Checks how a set of pages that show a header or footer turns into a saved stretch with
 * visibility flags, and back. A test usually ties articles to some of five stored pages through a
 * loaded document, saves it, and loads the same store into a new document to ask each page what it
 * shows. Other tests write the stored objects directly, or look only at the document in memory.
 * Page sets are compared as five-character drawings, so a failure shows which page is wrong.
 */
#include "LogDocFixture.h"
#include "Nupa/logical/NupaDHdrFooter.h"

namespace {

using testing::ElementsAre;

constexpr uint32_t kFirst = L_WHERE_FIRSTPAGE;
constexpr uint32_t kOdd = L_WHERE_ODDPAGE;
constexpr uint32_t kEven = L_WHERE_EVENPAGE;
constexpr uint32_t kEvery = L_WHERE_EVERYWHERE;

// Sets of pages are drawn with a character for each of the five pages: "x.x..".
class DocHdrFooters : public LogDocFixture {
 protected:
  DocHdrFooters() {
    // The pages are added in document order, which the drawings and the parity rules rely on: the
    // first is page 1, an odd one. The article then lands on the fifth page, because each added
    // page replaces m_logicalPage.
    for (LS_OBJID& page : m_pages) page = AddStorePage();
    m_article = L_LPGAddLArticle(m_logicalPage);
  }

  std::vector<LS_OBJID> Pages(std::string_view drawn) const {
    std::vector<LS_OBJID> pages;
    // A drawing may be shorter than five characters, but an 'x' past the fifth would index beyond
    // m_pages.
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == 'x') pages.push_back(m_pages[i]);
    }
    return pages;
  }

  std::string Drawn(const TiedIds& pages) const {
    std::string drawn;
    // Walks the known pages rather than the set, so the result has five characters in document
    // order; an id from elsewhere in the set would not show up.
    for (const LS_OBJID page : m_pages) drawn += pages.contains(page) ? 'x' : '.';
    return drawn;
  }

  std::string ShownOn(const CLogDoc& document, LS_OBJID article) const {
    std::string drawn;
    // A page that shows a different article is drawn '.', just like a page that shows none.
    for (const LS_OBJID page : m_pages) drawn += document.GetPageDocHeaderId(page) == article ? 'x' : '.';
    return drawn;
  }

  std::array<LS_OBJID, 5> m_pages;
  LS_OBJID m_article;
};

TEST_F(DocHdrFooters, AreSavedAsStretchesAndShowOnTheSamePagesAfterALoad) {
  // The flags pick pages out of the saved stretch by their place in the document, not in the
  // stretch. For example, ".xxxx" with first and odd gives page 2 as the first, then 3 and 5,
  // which is ".xx.x"; ".xxx." with odd gives page 3 alone.
  const struct {
    const char* shown;
    uint32_t where;
    const char* saved;
    uint32_t savedWhere;
  } cases[] = {
      {".xxx.", 0, ".xxx.", kEvery},
      {"x.x.x", kFirst | kOdd, "xxxxx", kFirst | kOdd},
      {".x.x.", kFirst | kEven, "xxxxx", kEven},
      {"..x.x", kFirst | kOdd, "..xxx", kFirst | kOdd},
      {"x....", kFirst, "x....", kEvery},
      {".x...", kEvery, "xxx..", kEven},
      {"..x..", kEvery, ".xxx.", kOdd},
      // Cut for odd or even pages by printed numbers that stand on places of the other parity.
      {".x.x.", kOdd, "xxxxx", kEven},
      {"x.x.x", kFirst | kEven, "xxxxx", kFirst | kOdd},
      {".xx.x", kFirst | kEven, ".xxxx", kFirst | kOdd},
      {"..x..", kEven, ".xxx.", kOdd},
      // A stretch that starts on a page that shows it, with no page before it to grow over.
      {"x.x.x", kOdd, "xxxxx", kFirst | kOdd},
      {"..x.x", kOdd, "..xxx", kFirst | kOdd},
      {".x.x.", kEven, "xxxxx", kEven},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.shown);
    const Ref<CLogDoc> document = Load();
    const Ref<NupaDHdrFooter> header = document->AddDocHeaderPages(m_article, Pages(test.shown), test.where, {});
    document->Save();

    // The save widens only m_savedPageIds and may rewrite the flags; m_pageIds must keep the pages
    // that were asked for.
    EXPECT_EQ(Drawn(header->m_savedPageIds), test.saved);
    EXPECT_EQ(header->m_wherevisible, test.savedWhere);
    EXPECT_EQ(Drawn(header->m_pageIds), test.shown);
    EXPECT_EQ(ShownOn(*Load(), m_article), test.shown);
    // Each call of the document formatter saves again: with nothing changed, it shows on the same pages, in memory and
    // read back. (A one-page header on an odd page goes from odd pages to every page and back, shown the same.)
    document->Save();
    EXPECT_EQ(Drawn(header->m_pageIds), test.shown) << "saved again";
    EXPECT_EQ(ShownOn(*Load(), m_article), test.shown) << "saved again";

    // The cases share one store, so the header has to leave it before the next case loads. The Ref
    // keeps the object alive, and with it the id that is looked up after the save.
    document->RemoveDocHeaderArticle(m_article);
    document->Save();
    EXPECT_FALSE(L_IsValidObj(header->m_ownID));
  }
}

// Two one-page headers on pages of one parity, with one page between them: the one decided first takes that page, and
// the other can only grow forward, from its own page.
TEST_F(DocHdrFooters, OnePageHeadersThatShareTheirNeighbourShowOnTheirPagesAfterALoad) {
  const LS_OBJID other = L_LPGAddLArticle(m_logicalPage);
  // Both orders are tried because pages 2 and 4 both border page 3, and the result must not depend
  // on which header gets it.
  for (const bool otherFirst : {false, true}) {
    SCOPED_TRACE(otherFirst ? "the later one made first" : "in page order");
    const Ref<CLogDoc> document = Load();
    if (otherFirst) document->AddDocHeaderPages(other, Pages("...x."), kEvery, {});
    document->AddDocHeaderPages(m_article, Pages(".x..."), kEvery, {});
    if (!otherFirst) document->AddDocHeaderPages(other, Pages("...x."), kEvery, {});
    document->Save();

    const Ref<CLogDoc> loaded = Load();
    EXPECT_EQ(ShownOn(*loaded, m_article), ".x...");
    EXPECT_EQ(ShownOn(*loaded, other), "...x.");
    document->Save();
    EXPECT_EQ(ShownOn(*Load(), m_article), ".x...") << "saved again";
    EXPECT_EQ(ShownOn(*Load(), other), "...x.") << "saved again";

    document->RemoveDocHeaderArticle(m_article);
    document->RemoveDocHeaderArticle(other);
    document->Save();
  }
}

TEST_F(DocHdrFooters, ASavedFirstPageHeaderWinsOverALaterOne) {
  const LS_OBJID running = L_LPGAddLArticle(m_logicalPage);
  // The headers are stored in this order, both over pages 1 to 3. The first-page one claims page
  // 1, so the one for every page is left with pages 2 and 3.
  for (const auto& [article, where] : {std::pair(m_article, kFirst), std::pair(running, kEvery)}) {
    const LS_OBJID header = L_DDAddHdr(m_document);
    L_DHFSetLArticleId(header, article);
    L_DHFSetWhereVisible(header, where);
    for (const LS_OBJID page : Pages("xxx..")) {
      LS_OBJID logicalPage;
      // A stored header lists logical pages, so each page id has to be translated first.
      L_PGGetLogicalPage(page, &logicalPage);
      L_DHFAddLLogicalPage(header, logicalPage);
    }
  }
  const Ref<CLogDoc> document = Load();

  EXPECT_EQ(ShownOn(*document, m_article), "x....");
  EXPECT_EQ(ShownOn(*document, running), ".xx..");
}

TEST_F(DocHdrFooters, OneArticleCanBeBothAndEachGoesWithItsLastPage) {
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDHdrFooter> footer = document->AddDocFooterPage(m_article, m_pages[0], 0, {});
  const Ref<NupaDHdrFooter> header = document->AddDocHeaderPage(m_article, m_pages[0], kOdd, {});
  // The article already has a header, so that one gains page 3 and is returned; a visibility of 0
  // leaves its odd-page flag in place.
  EXPECT_EQ(document->AddDocHeaderPage(m_article, m_pages[2], 0, {}), header);
  EXPECT_EQ(header->m_wherevisible, kOdd);
  // With both kinds present, the lookup by article gives the footer, which was made first; it
  // gives the header once the footer is gone.
  EXPECT_EQ(document->GetDHdrFooterByArticle(m_article), footer);

  document->RemoveDocHeaderPage(m_article, m_pages[0]);
  EXPECT_EQ(ShownOn(*document, m_article), "..x..");
  EXPECT_EQ(document->GetPageDocFooterId(m_pages[0]), m_article);
  // Page 1 was the footer's only page, so removing it takes the footer out of the document's list,
  // while the header remains through page 3.
  document->RemoveDocFooterPage(m_article, m_pages[0]);
  EXPECT_THAT(document->m_hdrFooters, ElementsAre(header));
  EXPECT_EQ(document->GetDHdrFooterByArticle(m_article), header);
}

TEST_F(DocHdrFooters, AnEmptyPageListLeavesAnExistingHeaderAsItWas) {
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDHdrFooter> header = document->AddDocHeaderPages(m_article, Pages("x.x.."), kOdd, {});

  // Without pages, the even-page flag is ignored. The next call brings a page, so its flag
  // replaces the old one and page 4 joins pages 1 and 3.
  EXPECT_EQ(document->AddDocHeaderPages(m_article, {}, kEven, {}), header);
  EXPECT_EQ(header->m_wherevisible, kOdd);
  EXPECT_EQ(document->AddDocHeaderPages(m_article, Pages("...x."), kEven, {}), header);
  EXPECT_EQ(header->m_wherevisible, kEven);
  EXPECT_EQ(ShownOn(*document, m_article), "x.xx.");
}

// Stored documents may hold more than a header and a footer for one article; only the first two count.
TEST_F(DocHdrFooters, AnArticlesHeaderAndFooterAreAmongItsFirstTwoObjects) {
  const auto store = [&](LS_OBJID saved, std::string_view drawn) {
    L_DHFSetLArticleId(saved, m_article);
    L_DHFSetWhereVisible(saved, kEvery);
    for (const LS_OBJID page : Pages(drawn)) {
      LS_OBJID logicalPage;
      L_PGGetLogicalPage(page, &logicalPage);
      L_DHFAddLLogicalPage(saved, logicalPage);
    }
    return saved;
  };
  // Two headers fill the first two places, so the footer stored after them is not found as this
  // article's footer when pages are added or removed.
  store(L_DDAddHdr(m_document), "x....");
  store(L_DDAddHdr(m_document), ".x...");
  const LS_OBJID thirdFooter = store(L_DDAddFooter(m_document), "xxxxx");
  const Ref<CLogDoc> document = Load();
  ASSERT_EQ(document->m_hdrfooterarticles.count(m_article), 3u);

  // The removal does not reach the third object, so page 5 still shows its footer; the addition
  // after it makes a fourth object instead of reusing the third.
  document->RemoveDocFooterPage(m_article, m_pages[4]);
  EXPECT_EQ(document->GetPageDocFooterId(m_pages[4]), m_article);
  const Ref<NupaDHdrFooter> footer = document->AddDocFooterPage(m_article, m_pages[4], 0, {});
  EXPECT_NE(footer->m_ownID, thirdFooter);
  EXPECT_EQ(document->m_hdrfooterarticles.count(m_article), 4u);
}

TEST_F(DocHdrFooters, PageSetsAreFilteredByParityAndGrowByFollowingPages) {
  const Ref<CLogDoc> document = Load();
  Ref<NupaDHdrFooter> header;
  for (const auto& [where, kept] :
       {std::pair(kEvery, ".xxx."), {kFirst | kOdd, ".xx.."}, {kOdd, "..x.."}, {kFirst | kEven, ".x.x."}}) {
    // Adding the same three pages again restores what the previous round's filter dropped. From
    // pages 2 to 4, first and odd keeps page 2 as the first of the set and page 3 as odd, and
    // drops page 4.
    header = document->AddDocHeaderPages(m_article, Pages(".xxx."), where, {});
    document->FilterPagesByParity(header);
    EXPECT_EQ(Drawn(header->m_pageIds), kept);
  }

  IndexedObjIdList sequence;
  sequence.Assign(m_pages);
  // The set holds pages 2 and 4, whose followers are 3 and 5. Afterwards each follower is already
  // in the set and page 5 has none, so the second call reports no growth.
  EXPECT_TRUE(CLogDoc::AddFollowingPages(header, sequence));
  EXPECT_EQ(Drawn(header->m_pageIds), ".xxxx");
  EXPECT_FALSE(CLogDoc::AddFollowingPages(header, sequence));
}

}  // namespace
