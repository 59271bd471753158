// A redaction that parts a page from the others of its document header copies the header for them. A store failure
// while it copies takes away all of the copy again.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "search/SearchFixture.h"
#include "store/StorePage.h"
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

// Three pages under one running title, passed, and a redaction of the title's word on the second of them, which parts
// that page from the others.
struct SharedTitle {
  ScopedSetting mode{"Formatter.df.mode", "DFM_HeaderFooter"};
  TestDocument document;
  LS_OBJID header;

  SharedTitle() {
    for (uint32_t number = 0; number < 3; ++number) {
      PageBuilder page;
      page.Seed(number).Label({1440, 720}, "Annual report of the pilotage board");
      page.Text({1440, 2000, 10800, 7000}, "");
      document.Add(page);
    }
    EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const auto headers = HeadersAndPages(document.Document());
    EXPECT_EQ(headers.size(), 1u);
    header = headers.begin()->first;
  }

  std::vector<LS_OBJID> Paragraphs(LS_OBJID of) const {
    LS_OBJID article;
    L_DHFGetLArticleId(of, &article);
    return from_store::Descendants(article, L_OT_LPARA);
  }

  RECERR RedactTheTitleOfTheSecondPage() const {
    for (Search search(document.Storage(), {u"pilotage"}, FindWholeWord); search.HasHit(); search.Next()) {
      if (search.hit.pageIndex == 1) return DFRedactText(search.handle, &search.hit);
    }
    ADD_FAILURE() << "no hit on the second page";
    return RECERR::Ok;
  }
};

struct ParagraphLooks {
  std::u16string text;
  _LE_PAGINATION pagination;
  int32_t keepWithNext;
  tagRECT box;
  size_t lines;
  _LE_AREATYPE areaType;
  tagRECT areaBox;

  bool operator==(const ParagraphLooks&) const = default;
};

void PrintTo(const ParagraphLooks& looks, std::ostream* out) {
  *out << Utf8Str(looks.text) << ", pagination " << looks.pagination << ", area of type " << looks.areaType;
}

ParagraphLooks LooksOf(LS_OBJID paragraph) {
  ParagraphLooks looks;
  const char16_t* text = nullptr;
  L_LPGetText(paragraph, &text);
  looks.text = text ? text : u"";
  _LS_PARAGRAPHFORMAT format;
  L_LPGetParFormat(paragraph, &format, L_TRUE);
  looks.pagination = format.pagination;
  looks.keepWithNext = format.keepWithNext;
  _LS_SHAPE shape;
  L_LPGetShape(paragraph, &shape);
  looks.box = shape.boundingRect;
  looks.lines = StoreChildren(paragraph, L_LPInitTextElementIterator, L_LPNextTextElement).size();
  LS_OBJID area = paragraph;
  while (L_GetObjType(area) != L_OT_LAREA) L_LOGetParentId(area, &area);
  L_LAGetType(area, &looks.areaType);
  L_LAGetShape(area, &shape);
  looks.areaBox = shape.boundingRect;
  return looks;
}

// The pages that the redaction parts from the one it redacts show the header as they did, and keep its flow, its
// lines and its areas' type and shape, which no pass sets again for them: even where a host made the header start a
// page, or its area other than text.
TEST(CutDocHeaderFooter, TheCopyForThePagesPartedReadsAndStandsAsTheHeaderThatTheyShowed) {
  SharedTitle title;
  const LS_OBJID first = title.Paragraphs(title.header).at(0);
  _LS_PARAGRAPHFORMAT format;
  L_LPGetParFormat(first, &format, L_TRUE);
  format.pagination = L_SP_NEWPAGE;
  format.keepWithNext = 1;
  L_LPSetParFormat(first, format);
  LS_OBJID area = first;
  while (L_GetObjType(area) != L_OT_LAREA) L_LOGetParentId(area, &area);
  L_LASetType(area, L_AREA_PICTURE);
  std::vector<ParagraphLooks> before;
  for (const LS_OBJID paragraph : title.Paragraphs(title.header)) before.push_back(LooksOf(paragraph));
  ASSERT_GT(before.at(0).lines, 0u);

  ASSERT_EQ(title.RedactTheTitleOfTheSecondPage(), RECERR::Ok);
  const auto headers = HeadersAndPages(title.document.Document());
  ASSERT_EQ(headers.size(), 2u);
  const LS_OBJID copy =
      std::ranges::find_if(headers, [&](const auto& entry) { return entry.first != title.header; })->first;
  EXPECT_EQ(headers.at(copy).size(), 2u);
  std::vector<ParagraphLooks> copied;
  for (const LS_OBJID paragraph : title.Paragraphs(copy)) copied.push_back(LooksOf(paragraph));
  EXPECT_EQ(copied, before);
}

TEST(CutDocHeaderFooter, AStoreFailureWhileTheHeaderIsCopiedLeavesNoHalfMadeCopy) {
  SharedTitle title;
  const auto headers = HeadersAndPages(title.document.Document());
  ASSERT_EQ(headers.at(title.header).size(), 3u);
  // The header's text names a font that the store no longer holds: the copy fails at its first run.
  const LS_OBJID paragraph = title.Paragraphs(title.header).at(0);
  ASSERT_EQ(L_LPInitTextRunIterator(paragraph), RECERR::Ok);
  ASSERT_EQ(L_LPSetEndOfTextRun(paragraph, 0, L_FALSE), RECERR::Ok);
  _LS_COUNTRANGE run;
  bool isRun = false;
  ASSERT_EQ(L_LPNextTextRun(paragraph, &run, &isRun), RECERR::Ok);
  LS_OBJID font;
  ASSERT_EQ(L_LPGetTextRunLFontId(paragraph, &font, L_FALSE), RECERR::Ok);
  ASSERT_EQ(L_LFDeleteLFont(font), RECERR::Ok);
  const VirtualPage before = Holding(title.document.Storage());

  EXPECT_NE(title.RedactTheTitleOfTheSecondPage(), RECERR::Ok);
  EXPECT_EQ(HeadersAndPages(title.document.Document()), headers);
  EXPECT_EQ(Holding(title.document.Storage()), before);
}

}  // namespace
