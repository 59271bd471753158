/*
 * Tests the document level of the store: the order of pages and their articles, and the fonts,
 * styles, paragraph attributes and footers shared by pages. The fixture writes an empty document
 * first, so that pages and links have a stored parent, and the tests then change it in memory,
 * write it and load a second document under the same id for comparison. Many of them also require
 * an empty error log, since a write may meet objects already deleted from the store. Low-level
 * store calls are used directly to bring about states the document has not been told of.
 */
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "Nupa/logical/NupaLogDoc.h"
#include "dorvu/Store.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Ids = std::vector<LS_OBJID>;

// Keeps one document over a store of its own. The storage and its id are declared before the
// document, so they exist when the constructor attaches and writes it.
class LogicalDocument : public testing::Test {
 protected:
  struct Page {
    LS_OBJID id;
    LS_OBJID logical;
    LS_OBJID article;
  };

  LogicalDocument() {
    document->SetStorage(&storage);
    // Gives the document its place in the store, which the page calls need: they work on the id it
    // gets here.
    Write();
  }
  ~LogicalDocument() override { L_CloseDorvuStorage(storageId); }

  void Write() { document->WriteTree(storageId, NodeType::None); }

  // Gives a stored page a logical page with one article, then enters that article in the
  // document's list, where its place must follow the order of the pages.
  Page Fill(LS_OBJID pageId) {
    const LS_OBJID logical = L_PGAddLogicalPage(pageId);
    const Page page{pageId, logical, L_LPGAddLArticle(logical)};
    document->InsertPageArticles(pageId, page.article);
    return page;
  }
  Page AddPage() { return Fill(document->AddPage(u"page")); }

  template <class T>
  Ref<T> Add(std::set<Ref<T>>& objects) {
    // The object becomes a child of the document and a member of the given set; both are needed,
    // as the set decides what a write keeps.
    return *objects.insert(CreateChildNode<T>(*document)).first;
  }

  // Loads a separate document under the same id, so the result shows what the store holds and not
  // what is still in memory.
  Ref<NupaLogDoc> Reload() {
    const Ref<NupaLogDoc> loaded = MakeNode<NupaLogDoc>();
    loaded->m_ownID = document->m_ownID;
    loaded->SetStorage(&storage);
    loaded->Load({});
    return loaded;
  }

  // Compares the order four ways: pages in memory, pages loaded again, articles in the store, and
  // the articles kept per page. The expected article order is taken from the pages, so an article
  // that did not move with its page is noticed.
  void ExpectOrder(const std::vector<Page>& pages) {
    Ids pageIds, articleIds, articlesInStore;
    for (const Page& page : pages) {
      pageIds.push_back(page.id);
      articleIds.push_back(page.article);
    }
    for (const auto& [type, id] : StoreChildren(document->m_ownID, L_DDInitLArticleIterator, L_DDNextLArticleId)) {
      articlesInStore.push_back(id);
    }
    EXPECT_EQ(document->m_pages, pageIds);
    EXPECT_EQ(Reload()->m_pages, pageIds);
    EXPECT_EQ(articlesInStore, articleIds);
    EXPECT_EQ(Reload()->m_pageArticles, document->m_pageArticles);
  }

  LogCapture log;
  ScopedNodeOwner owner;
  NupaStorage storage;
  LS_OBJID storageId = L_NewDorvuStorage();
  Ref<NupaLogDoc> document = MakeNode<NupaLogDoc>();
};

TEST_F(LogicalDocument, ArticlesFollowTheirPages) {
  const Page b = AddPage();
  const Page d = AddPage();
  // A null predecessor means the front, so the page goes before b although it is added later.
  const Page a = Fill(document->InsertPage(L_NULL_ID, u"first"));
  const Page c = Fill(document->InsertPage(b.id, u"third"));
  ExpectOrder({a, b, c, d});
  // Swaps the two pages and leaves the ones between alone: a b c d becomes c b a d.
  document->ChangePageOrder(a.id, c.id);
  ExpectOrder({c, b, a, d});
  document->MovePageAfter(d.id, L_NULL_ID);
  ExpectOrder({d, c, b, a});
  document->MovePageAfter(c.id, a.id);
  ExpectOrder({d, b, a, c});

  document->RemovePage(b.id);
  // Removing a page takes it off the list, but its object stays valid until the next write.
  EXPECT_TRUE(L_IsValidObj(b.id));
  Write();
  ExpectOrder({d, a, c});
  EXPECT_THAT(log.errors, IsEmpty());
  EXPECT_THROW(document->MovePageAfter(b.id, a.id), RECERR);
}

TEST_F(LogicalDocument, APageMovedToTheFrontIsListedThereEvenWhenItWasNot) {
  const Page listed = AddPage();
  // The page is made in the store directly, so the document's list does not know it.
  const LS_OBJID unlisted = L_DDAddPage(document->m_ownID, u"unlisted");
  L_PGClosePage(unlisted);

  document->MovePageAfter(unlisted, L_NULL_ID);

  EXPECT_THAT(document->m_pages, ElementsAre(unlisted, listed.id));
  // Moving a page behind itself changes nothing.
  document->MovePageAfter(listed.id, listed.id);
  EXPECT_THAT(document->m_pages, ElementsAre(unlisted, listed.id));
}

// A page formatted again has deleted its article and has a new one, while the list still names the old one: the pages
// behind it still go in behind it.
TEST_F(LogicalDocument, ThePagesBehindAPageWhoseArticleIsGoneKeepTheirPlaces) {
  Page first = AddPage();
  const Page second = AddPage();
  // Replaces the logical page and its article behind the back of the document, which still lists
  // the deleted article for this page.
  L_LPGDeleteLLogicalPage(first.logical);
  first.logical = L_PGAddLogicalPage(first.id);
  first.article = L_LPGAddLArticle(first.logical);

  // The second page is entered first, while the article ahead of it is already gone; it must still
  // find its place. The first page then gets its new article in front of it.
  document->DeletePageArticles(second.id);
  document->InsertPageArticles(second.id, second.article);
  document->DeletePageArticles(first.id);
  document->InsertPageArticles(first.id, first.article);
  ExpectOrder({first, second});
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LogicalDocument, APageKeepsAllItsArticlesWhenTheyAreNotTogether) {
  const Page first = AddPage();
  const Page second = AddPage();
  const LS_OBJID late = L_LPGAddLArticle(first.logical);
  // Puts an article of the second page between two of the first: first, second, late, and then one
  // more of the second. Collecting only neighbouring articles would lose the late one.
  L_DDInsertLArticle(document->m_ownID, second.article, late);
  L_DDInsertLArticle(document->m_ownID, late, L_LPGAddLArticle(second.logical));
  EXPECT_THAT(Reload()->m_pageArticles[first.id.pageId], ElementsAre(first.article, late));
}

TEST_F(LogicalDocument, FontsStylesAndFootersComeBackWithTheirLinks) {
  const Page page = AddPage();
  const LS_OBJID pageStyle = L_LPGAddLParaStyle(page.logical);
  // The links form a chain, from the attribute to the paragraph style, on to the character style
  // and to the font, and the first three objects also point to objects inside the page.
  const auto font = Add(document->m_fonts);
  font->m_fontAttr = {u"Garamond", L_FF_ROMAN, L_FP_VARIABLE};
  font->m_lFonts = {L_LPGAddLFont(page.logical)};
  const auto charStyle = Add(document->m_charStyles);
  charStyle->m_Font = font;
  charStyle->m_lCharStyles = {L_LPGAddLCharStyle(page.logical)};
  const auto paraStyle = Add(document->m_paraStyles);
  paraStyle->m_charStyle = charStyle;
  paraStyle->m_styleName = u"Title";
  paraStyle->m_state = 5;
  paraStyle->m_lParaStyles = {pageStyle};
  const auto attribute = Add(document->m_paraAttrs);
  attribute->m_paraStyle = paraStyle;
  attribute->m_paraFormat.SetTabs(std::array{_LS_TAB{720, L_ALIGN_RIGHT}});
  const auto footer = Add(document->m_hdrFooters);
  footer->m_hdrfooter = L_HDRFOO_FOOTER;
  footer->m_wherevisible = L_WHERE_ODDPAGE;
  footer->m_article = page.article;
  footer->m_pageIds = {page.id};
  Write();

  const Ref<NupaLogDoc> loaded = Reload();
  // One font, one character style, one paragraph style, one attribute and one footer make the five
  // children.
  ASSERT_EQ(loaded->m_list.size(), 5u);
  const Ref<NupaDParaAttr> loadedAttribute = *loaded->m_paraAttrs.begin();
  EXPECT_TRUE(ParaFormatEquals(loadedAttribute->m_paraFormat, attribute->m_paraFormat));
  // The loaded objects are reached through the links alone, so a broken link fails the test even
  // if the object itself was loaded.
  const NupaDParaStyle& style = *loadedAttribute->m_paraStyle;
  EXPECT_EQ(std::tie(style.m_styleName, style.m_state, style.m_lParaStyles),
            std::tie(paraStyle->m_styleName, paraStyle->m_state, paraStyle->m_lParaStyles));
  EXPECT_EQ(style.m_charStyle->m_lCharStyles, charStyle->m_lCharStyles);
  EXPECT_EQ(style.m_charStyle->m_Font->m_fontAttr, font->m_fontAttr);
  EXPECT_EQ(style.m_charStyle->m_Font->m_lFonts, font->m_lFonts);
  EXPECT_EQ((*loaded->m_hdrFooters.begin())->m_pageIds, footer->m_pageIds);
  EXPECT_EQ((*loaded->m_hdrFooters.begin())->m_article, page.article);

  // The write also passes the style name down to the tied style of the page, which was created
  // without one.
  const char16_t* name = nullptr;
  L_LPSGetStyleName(pageStyle, &name);
  EXPECT_EQ(TextOrEmpty(name), u"Title");
  const TempDirectory directory;
  DumpTreeToFile(*loaded, directory.Path("document.txt").native());
  EXPECT_THAT(directory.Read("document.txt"), AllOf(HasSubstr("NupaDHdrFooter (L_HDRFOO_FOOTER)\n"),
                                                    HasSubstr("  L_WHERE_ODDPAGE"), HasSubstr("1, 5: NupaLArticle")));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LogicalDocument, AWriteRemovesWhatTheCurrentSetsNoLongerHold) {
  const Page first = AddPage();
  const Page second = AddPage();
  const LS_OBJID kept = L_LPGAddLFont(first.logical);
  const LS_OBJID deleted = L_LPGAddLFont(first.logical);
  const auto font = Add(document->m_fonts);
  // Three ties for three outcomes: one stays, one loses its object in the store, and one is merely
  // dropped from the set while its object lives on.
  font->m_lFonts = {kept, deleted, L_LPGAddLFont(first.logical)};
  const auto dropped = Add(document->m_fonts);
  const auto header = Add(document->m_hdrFooters);
  header->m_pageIds = {first.id, second.id};
  Write();

  L_LFDeleteLFont(deleted);
  font->m_lFonts = {kept};
  // The font is still a child of the document, but it has left the set, and that is enough for the
  // next write to remove it.
  document->m_fonts.erase(dropped);
  header->m_pageIds = {second.id};
  Write();
  // Writing again without a change must find nothing left to remove and log no error.
  Write();

  const Ref<NupaLogDoc> loaded = Reload();
  ASSERT_EQ(loaded->m_fonts.size(), 1u);
  EXPECT_THAT((*loaded->m_fonts.begin())->m_lFonts, ElementsAre(kept));
  EXPECT_THAT((*loaded->m_hdrFooters.begin())->m_pageIds, ElementsAre(second.id));
  EXPECT_THAT(log.errors, IsEmpty());
}

// A tie to an object that is gone leaves both sets: kept in the current one, it would be tied again, in vain, at
// every write, and the document would hold what the store does not.
TEST_F(LogicalDocument, ATieToAnObjectThatIsGoneLeavesBothSets) {
  const Page page = AddPage();
  const LS_OBJID gone = L_LPGAddLFont(page.logical), kept = L_LPGAddLFont(page.logical);
  const auto font = Add(document->m_fonts);
  font->m_lFonts = {gone, kept};
  // The first write ties both objects, so the tie to the first one exists in the store when that
  // object is deleted.
  Write();
  L_LFDeleteLFont(gone);
  Write();
  Write();

  EXPECT_THAT(font->m_lFonts, ElementsAre(kept));
  EXPECT_THAT((*Reload()->m_fonts.begin())->m_lFonts, ElementsAre(kept));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LogicalDocument, AWriteThatFailsStillDeletesTheRemovedPages) {
  const Page page = AddPage();
  const auto font = Add(document->m_fonts);
  Write();
  // The font is deleted under the document, so the next write fails on opening it.
  L_DFDeleteDFont(font->m_ownID);
  document->RemovePage(page.id);
  EXPECT_THROW(Write(), RECERR);
  // The removal of the page is carried out although the write ends with an exception; otherwise
  // the page would stay in the store after it has left the list.
  EXPECT_FALSE(L_IsValidObj(page.id));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("L_DFOpenDFont(m_ownID)")));
}

}  // namespace
