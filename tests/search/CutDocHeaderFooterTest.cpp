// A redaction that parts a page from the others of its document header copies the header for them. A store failure
// while it copies takes away all of the copy again.
#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "search/SearchFixture.h"
#include "stored/StoredPage.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"

namespace {

std::vector<LS_OBJID> Ids(const std::vector<TypedObjId>& objects) {
  std::vector<LS_OBJID> ids;
  for (const TypedObjId& object : objects) ids.push_back(object.id);
  return ids;
}

// Each of the document's headers and footers, with the pages that it lists.
std::map<LS_OBJID, std::vector<LS_OBJID>> HeadersAndPages(LS_OBJID document) {
  std::map<LS_OBJID, std::vector<LS_OBJID>> headers;
  for (const TypedObjId& header : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    headers[header.id] = Ids(StoreChildren(header.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId));
  }
  return headers;
}

// What the virtual page holds beside its letters.
struct VirtualPage {
  std::vector<LS_OBJID> areas;
  std::vector<LS_OBJID> articles;
  std::vector<LS_OBJID> fonts;
  std::vector<LS_OBJID> words;

  bool operator==(const VirtualPage&) const = default;
};

void PrintTo(const VirtualPage& page, std::ostream* out) {
  *out << page.areas.size() << " areas, " << page.articles.size() << " articles, " << page.fonts.size() << " fonts, "
       << page.words.size() << " word records";
}

VirtualPage Holding(LS_OBJID storage) {
  LS_OBJID page, logical, physical;
  L_SGetVirtualPage(storage, &page);
  L_PGGetLogicalPage(page, &logical);
  L_PGGetPhysicalPage(page, &physical);
  VirtualPage holding{.areas = Ids(StoreChildren(logical, L_LPGInitArealikeIterator, L_LPGNextArealikeId)),
                      .articles = Ids(StoreChildren(logical, L_LPGInitArticleIterator, L_LPGNextArticleId)),
                      .fonts = Ids(StoreChildren(logical, L_LPGInitLFontIterator, L_LPGNextLFontId))};
  L_PPGInitPWordInfoIterator(physical);
  _LS_COUNTRANGE range;
  for (LS_OBJID word; L_PPGNextPWordInfoId(physical, &word, &range) == RECERR::Ok && word;)
    holding.words.push_back(word);
  return holding;
}

TEST(CutDocHeaderFooter, AStoreFailureWhileTheHeaderIsCopiedLeavesNoHalfMadeCopy) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document;
  for (uint32_t number = 0; number < 3; ++number) {
    PageBuilder page;
    page.Seed(number).Label({1440, 720}, "Annual report of the pilotage board");
    page.Text({1440, 2000, 10800, 7000}, "");
    document.Add(page);
  }
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const auto headers = HeadersAndPages(document.Document());
  ASSERT_EQ(headers.size(), 1u);
  ASSERT_EQ(headers.begin()->second.size(), 3u);
  // The header's text names a font that the store no longer holds: the copy fails at its first run.
  LS_OBJID article;
  L_DHFGetLArticleId(headers.begin()->first, &article);
  const LS_OBJID paragraph = stored::Descendants(article, L_OT_LPARA).at(0);
  ASSERT_EQ(L_LPInitTextRunIterator(paragraph), RECERR::Ok);
  ASSERT_EQ(L_LPSetEndOfTextRun(paragraph, 0, L_FALSE), RECERR::Ok);
  _LS_COUNTRANGE run;
  bool isRun = false;
  ASSERT_EQ(L_LPNextTextRun(paragraph, &run, &isRun), RECERR::Ok);
  LS_OBJID font;
  ASSERT_EQ(L_LPGetTextRunLFontId(paragraph, &font, L_FALSE), RECERR::Ok);
  ASSERT_EQ(L_LFDeleteLFont(font), RECERR::Ok);
  const VirtualPage before = Holding(document.Storage());

  int tried = 0;
  for (Search search(document.Storage(), {u"pilotage"}, FindWholeWord); search.HasHit(); search.Next()) {
    if (search.hit.pageIndex != 1) continue;
    EXPECT_NE(DFRedactText(search.handle, &search.hit), RECERR::Ok);
    ++tried;
    break;
  }
  ASSERT_EQ(tried, 1);
  EXPECT_EQ(HeadersAndPages(document.Document()), headers);
  EXPECT_EQ(Holding(document.Storage()), before);
}

}  // namespace
