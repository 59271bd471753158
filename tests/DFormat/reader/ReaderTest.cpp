/*
 * Checks how a page of the document store is read into a formatter's page record: paragraphs,
 * zones, columns, styles, page state and the store objects left open. The fixture builds one page
 * with a physical and a logical layer, and its helpers add content through the store's own calls.
 * Typically a test sets up the page and then calls Read, which updates the record from the store;
 * a later change to the store is checked after another Read. Two tests stand outside the fixture:
 * one drives the child walk with a stub, the other opens storage files on disk.
 */
#include <gmock/gmock.h>

#include <string_view>
#include <utility>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/core/CheckedChildren.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/CDFReaderPageHeader.h"
#include "DFormat/reader/CDFReaderStorage.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "DFormat/reader/RemovePageData.h"
#include "DFormat/reader/UpdatePageData.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "Util/DFMessages.h"
#include "dorvu/Store.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Key;
using testing::Pair;
using testing::SizeIs;

constexpr _LS_SIZE kPageSize{12000, 16000};

// The shape keeps a pointer to the caller's box, so it holds only while that box lives. The calls
// here pass it straight to a setter.
_LS_SHAPE ShapeOf(const tagRECT& box) { return {box, 1, &box}; }

std::vector<LS_OBJID> IdsOf(const DFParaInfoMap& paras) {
  std::vector<LS_OBJID> ids;
  for (const DFParaInfo& para : paras) ids.push_back(para.id);
  return ids;
}

// A walk over three children whose step fails at a chosen place.
struct FailingWalk {
  // The walk's functions have no context argument, so the count and the chosen failure live in
  // statics. Init clears the count, but failingStep has to be set before a walk.
  static inline int steps = 0;
  static inline int failingStep = 0;

  static RECERR Init(LS_OBJID, L_ITERATOR, bool) {
    steps = 0;
    return RECERR::Ok;
  }
  // Steps 1 to 3 yield a child and step 4 yields the null id that ends the walk. The count goes up
  // before the comparison, so failingStep 1 fails the very first fetch.
  static RECERR Next(LS_OBJID, LS_OBJID* child, L_ITERATOR) {
    if (++steps == failingStep) return RECERR::StoreError;
    *child = steps <= 3 ? LS_OBJID{1, 1, static_cast<uint32_t>(steps)} : L_NULL_ID;
    return RECERR::Ok;
  }
};

TEST(ChildWalk, AFailedStepIsReportedWithTheTextOfTheFirstStepOrOfTheLaterOnes) {
  // A failure at step 2 lets one child through before the throw, and one at step 4, the fetch that
  // would have found the end, lets all three through.
  const struct {
    int failingStep;
    int visited;
    const char* text;
  } cases[] = {{1, 0, "first step"}, {2, 1, "later step"}, {4, 3, "later step"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.failingStep);
    const LogCapture log;
    FailingWalk::failingStep = test.failingStep;
    int visited = 0;
    EXPECT_THROW(ForEachChild(DFReporter("test"), LS_OBJID{1, 1, 1}, FailingWalk::Init, FailingWalk::Next,
                              {"init", "first step", "later step"}, [&](TypedObjId) { ++visited; }),
                 RECERR);
    EXPECT_EQ(visited, test.visited);
    EXPECT_THAT(log.errors, Contains(HasSubstr(test.text)));
  }
}

// One page, written straight into the store.
class Reader : public testing::Test {
 protected:
  Reader() {
    L_LPGSetPageSize(m_logical, kPageSize);
    CDFReaderStorage(&m_formatter, m_document.Storage()).Read();
  }

  static LS_OBJID Sized(LS_OBJID area, const tagRECT& box = {0, 0, kPageSize.width, kPageSize.height}) {
    L_LASetShape(area, ShapeOf(box));
    return area;
  }

  static LS_OBJID Typed(LS_OBJID group, _LE_GROUPTYPE type) {
    L_LGSetType(group, type);
    return group;
  }

  // Every letter fills the box, and "|" ends a row.
  LS_OBJID Write(LS_OBJID para, std::u16string_view text, const tagRECT& box) {
    int32_t first = 0;
    // The letters of all paragraphs form one run on the physical page, so the count before adding
    // is this paragraph's first index. With 4 letters present, a text of 6 gets the region {4,
    // 10}, its end one past the last letter.
    L_PPGGetNumberOfLetters(m_physical, &first);
    for (const char16_t code : text) {
      _LS_LETTER letter;
      letter.SetRect(box);
      letter.charCode = code;
      letter.makeUp = code == u'|' ? L_MU_ENDOFLINE : 0;
      L_PPGAddLetters(m_physical, &letter, 1);
    }
    L_LPSetTextRegion(para, {first, first + static_cast<int32_t>(text.size())});
    L_LPSetShape(para, ShapeOf(box));
    L_LPSetPixelRange(para, box.top, box.bottom);
    return para;
  }

  // A paragraph gets a page-sized area of its own unless the caller names one, so a test that
  // needs neighbours in one area must pass it.
  LS_OBJID Para(LS_OBJID group, std::u16string_view text = u"text", const tagRECT& box = {100, 100, 900, 400},
                LS_OBJID area = L_NULL_ID) {
    const LS_OBJID para = Write(L_LAAddLPara(area ? area : Sized(L_LPGAddLArea(m_logical))), text, box);
    L_LGAddLParaId(group, para);
    return para;
  }

  // The group lists the table and not the paragraph, which hangs below the table's one cell and so
  // has no direct entry in a group.
  LS_OBJID CellPara(LS_OBJID group) {
    const LS_OBJID table = L_LAAddLTable(Sized(L_LPGAddLArea(m_logical)));
    const int32_t length = 800;
    L_LTSetRows(table, 1, &length);
    L_LTSetCols(table, 1, &length);
    L_LGAddLTableId(group, table);
    LS_OBJID cell;
    L_LTGetLCell(table, 0, 0, &cell);
    return Write(L_LCAddLPara(cell), u"cell", {100, 100, 900, 400});
  }

  LS_OBJID Zone(const tagRECT& box, LS_OBJID object = L_NULL_ID) {
    const LS_OBJID zone = L_PPGAddPZone(m_physical);
    L_PZSetType(zone, L_ZONE_TEXT);
    L_PZSetShape(zone, ShapeOf(box));
    L_PZSetLObjId(zone, object);
    return zone;
  }

  // The reference may be kept over further calls, as the page state test does, so a reload has to
  // refill the same record and not replace it.
  CPageInfo& Read() {
    UpdatePageData(m_formatter, m_page);
    return *m_formatter.FindPage(m_page);
  }

  const DFParaInfo& Record(LS_OBJID para) { return *FindWholePara(m_formatter.FindPage(m_page)->m_tempparas, para); }

  // Declaration order matters from here on: the page, its layers and its body group must exist
  // before the formatter is built. The log capture comes last, but is still in place before the
  // constructor body does the first read.
  TestDocument m_document;
  const LS_OBJID m_page = m_document.AddEmptyPage();
  const LS_OBJID m_physical = L_PGAddEmptyPhysicalPage(m_page);
  const LS_OBJID m_logical = L_PGAddLogicalPage(m_page);
  const LS_OBJID m_article = L_LPGAddLArticle(m_logical);
  const LS_OBJID m_body = Typed(L_LARTAddLGroup(m_article), L_GT_BODY);
  CDocFormatter m_formatter{m_document.Storage(), CheckVirtualPage(m_document.Storage(), "test"), 0};
  CDocFormatter::Access m_access{m_formatter};
  LogCapture m_log;
};

TEST_F(Reader, ParagraphsAreFiledByTheNearestHeaderFooterOrBodyGroup) {
  const LS_OBJID body = Para(m_body);
  const LS_OBJID bodyCell = CellPara(m_body);
  const LS_OBJID headerGroup = Typed(L_LARTAddLGroup(m_article), L_GT_PAGE_HEADER);
  const LS_OBJID header = Para(headerGroup);
  // Now two groups list the body paragraph. It stays a body paragraph in the page's own list and
  // is filed in the header store as well.
  L_LGAddLParaId(headerGroup, body);
  // A table's paragraph can take its kind from a group further up. Here the table sits in an area
  // group inside a document footer group, and its paragraph is filed as a footer while its
  // recorded group is the inner one.
  const LS_OBJID nested = L_LARTAddLArticle(m_article);
  const LS_OBJID footerGroup = Typed(L_LARTAddLGroup(nested), L_GT_DOC_FOOTER);
  const LS_OBJID innerGroup = Typed(L_LGAddLGroup(footerGroup), L_GT_AREA);
  const LS_OBJID footerCell = CellPara(innerGroup);
  const LS_OBJID loose = Para(Typed(L_LARTAddLGroup(m_article), L_GT_FRAME));

  const CPageInfo& page = Read();

  EXPECT_THAT(m_log.errors, IsEmpty());
  ASSERT_THAT(IdsOf(page.m_tempparas), ElementsAre(body, bodyCell, header, footerCell, loose));
  EXPECT_THAT(page.m_tempparas,
              ElementsAre(Field(&DFParaInfo::original, L_GT_BODY), Field(&DFParaInfo::original, L_GT_UNKNOWN),
                          Field(&DFParaInfo::original, L_GT_PAGE_HEADER), Field(&DFParaInfo::original, L_GT_DOC_FOOTER),
                          Field(&DFParaInfo::original, L_GT_NONE)));
  EXPECT_THAT(IdsOf(page.m_headerstore), ElementsAre(header, body));
  EXPECT_EQ(page.m_headerstore.back().original, L_GT_DOC_HEADER);
  EXPECT_THAT(IdsOf(page.m_footerstore), ElementsAre(footerCell));
  EXPECT_THAT(page.m_parasToGroup,
              IsSupersetOf({Pair(body, m_body), Pair(bodyCell, L_NULL_ID), Pair(footerCell, innerGroup)}));
  EXPECT_EQ(page.m_bodygroup, m_body);
  EXPECT_EQ(page.m_footergroup, footerGroup);
  EXPECT_FALSE(page.m_headergroup);
  EXPECT_THAT(page.m_pagearticles, ElementsAre(nested, m_article));
  // Each is still open from being added, and only from that.
  for (const LS_OBJID id : {m_logical, m_physical, m_article, m_body, body}) EXPECT_EQ(L_GetOpenCount(id), 1);
}

// The first article read puts another at the end of the page and takes the next one off, from the trace line that
// starts handing the article over: the walk fetches the next article only after that.
struct ArticlesChangedWhileRead {
  static inline LS_OBJID page, gone, added;

  static void Hook(const char*, int, const char* text) {
    // The exchange below clears gone, so the change is made once, however many articles are handed
    // over afterwards.
    if (gone && std::string_view(text).ends_with("CDocFormatter::AddPageArticle : Start")) {
      added = L_LPGAddLArticle(page);
      L_LARTDeleteLArticle(std::exchange(gone, L_NULL_ID));
    }
  }
};

TEST_F(Reader, EachArticleIsReadBeforeTheNextIsFetched) {
  ArticlesChangedWhileRead::page = m_logical;
  ArticlesChangedWhileRead::gone = L_LPGAddLArticle(m_logical);
  SetDFMessageHooks(nullptr, ArticlesChangedWhileRead::Hook);
  const CPageInfo& page = Read();
  SetDFMessageHooks(nullptr, DFDefaultLogHook);

  EXPECT_THAT(m_log.errors, IsEmpty());
  EXPECT_THAT(page.m_pagearticles, ElementsAre(m_article, ArticlesChangedWhileRead::added));
}

TEST_F(Reader, AParagraphIsMeasuredBetweenItsNeighbours) {
  const LS_OBJID area = Sized(L_LPGAddLArea(m_logical));
  Para(m_body, u"above", {100, 100, 900, 1000}, area);
  const LS_OBJID para = Para(m_body, u"x2|yy|", {100, 1100, 13000, 1700}, area);
  const LS_OBJID figures = Para(m_body, u"12.5 m", {100, 1800, 900, 1900}, area);
  const LS_OBJID boxless = Para(m_body, u"", kUnsetRect);
  // Widens the range past both neighbours: 900 to 2000, where the paragraph above ends at 1000 and
  // the one below begins at 1800. The logical rectangle has to stop at those two, and its right
  // edge of 13000 at the page width of 12000.
  L_LPSetPixelRange(para, 900, 2000);
  _LS_CHARACTERFORMAT format;
  format.set = L_CF_FONTSIZE | L_CF_SUBSUPERSCRIPT;
  format.fontSize = 800;
  L_LPSetCharFormat(para, {0, 6}, format);
  format.subSuperScript = L_SU_SUPERSCRIPT;
  L_LPSetCharFormat(para, {1, 2}, format);

  Read();

  EXPECT_EQ(Record(para).rowNumber, 2);
  EXPECT_EQ(Record(para).lineHeight, 200);
  EXPECT_EQ(Record(para).physicalRect, (tagRECT{100, 1150, kPageSize.width, 1700}));
  EXPECT_EQ(Record(para).logicalRect, (tagRECT{100, 1000, kPageSize.width, 1800}));
  EXPECT_FALSE(Record(para).isNumericData);
  EXPECT_TRUE(Record(figures).isNumericData);
  EXPECT_EQ(Record(figures).lineHeight, 100);
  // With no box of its own, the paragraph becomes a strip one unit high under the one that ended
  // at 1900, with the same left and right edges.
  EXPECT_EQ(Record(boxless).physicalRect, (tagRECT{100, 1900, 900, 1901}));
  EXPECT_EQ(Record(boxless).lineHeight, 250);
}

TEST_F(Reader, ABoxlessParagraphGoesUnderTheOneReadLastByAnyFormatter) {
  const LS_OBJID boxed = Para(m_body, u"boxed", {100, 100, 900, 400});
  Read();
  L_LGDeleteLParaId(m_body, boxed);
  const LS_OBJID boxless = Para(m_body, u"", kUnsetRect);

  // The first formatter has read the boxed paragraph, which ends at 400. With the setting on, a
  // new formatter continues from there and puts the strip at 400 to 401; with it off, the strip
  // starts from zeros.
  for (const bool serialised : {true, false}) {
    const ScopedSetting singleThreaded("Formatter.pf.singleThreaded", serialised);
    CDocFormatter next(m_document.Storage(), CheckVirtualPage(m_document.Storage(), "test"), 0);
    const CDocFormatter::Access access(next);
    CDFReaderStorage(&next, m_document.Storage()).Read();
    UpdatePageData(next, m_page);
    const tagRECT strip = serialised ? tagRECT{100, 400, 900, 401} : tagRECT{0, 0, 0, 1};
    EXPECT_EQ(FindWholePara(next.FindPage(m_page)->m_tempparas, boxless)->physicalRect, strip);
  }
}

TEST_F(Reader, ZonesAndAreasMarkTheParagraphsInThem) {
  const LS_OBJID numbersArea = Sized(L_LPGAddLArea(m_logical));
  L_LASetFlags(numbersArea, L_AF_LINE_NUMBERS | L_AF_OUT_OF_CELL);
  const LS_OBJID numbersZone = Zone({50, 5000, 1000, 6000}, numbersArea);
  L_PZSetType(Zone({0, 0, 1000, 1000}, m_body), L_ZONE_FORM);
  L_PZSetOrigin(Zone({0, 2000, 3000, 3000}), L_ZO_USER);
  const LS_OBJID inForm = Para(m_body, u"a", {100, 100, 900, 400});
  // The form zone covers this box just as it covers the one before; the header group is what keeps
  // this paragraph from being marked.
  const LS_OBJID headerInForm = Para(Typed(L_LARTAddLGroup(m_article), L_GT_HEADER), u"a", {100, 100, 900, 400});
  const LS_OBJID drawn = Para(m_body, u"a", {100, 2100, 900, 2400});
  const LS_OBJID numbers = Para(m_body, u"1", {100, 5100, 900, 5400}, numbersArea);

  const CPageInfo& page = Read();

  EXPECT_TRUE(Record(inForm).nonHeaderFooter);
  EXPECT_FALSE(Record(headerInForm).nonHeaderFooter);
  EXPECT_TRUE(Record(drawn).userDrawn && !Record(drawn).nonHeaderFooter);
  EXPECT_TRUE(Record(numbers).nonHeaderFooter && Record(numbers).inLineNumbers && !Record(numbers).outOfCell);
  EXPECT_EQ(page.m_zoneInfos.find(numbersZone)->second.flags, LAT_LineNumbers | LAT_OutOfCell);
  EXPECT_THAT(page.m_areaZones, ElementsAre(Key(L_NULL_ID), Pair(numbersArea, numbersZone)));
  // The union of the three zone boxes: left and top 0 from the form, right 3000 from the drawn
  // zone, bottom 6000 from the line numbers.
  EXPECT_EQ(page.m_textRect, (tagRECT{0, 0, 3000, 6000}));
}

TEST_F(Reader, ColumnsCountOnlyInsideMultiColumnsAtAnyDepth) {
  const LS_OBJID multiColumn = L_LFRAddLMultiColumn(L_LFRAddLFramed(L_LPGAddExtraLFramed(m_logical)));
  L_LMCOLSetShape(multiColumn, ShapeOf({500, 500, 9000, 9000}));
  const LS_OBJID area = Sized(L_LCOLAddLArea(L_LMCOLAddLColumn(multiColumn)));
  // This column stays empty, so its content box is the absent one. The content of the whole is the
  // union of the two paragraphs below, 600, 600 to 2000, 1300.
  L_LMCOLAddLColumn(multiColumn);
  Para(m_body, u"a", {600, 600, 900, 900}, area);
  Para(m_body, u"b", {700, 1000, 2000, 1300}, area);
  L_LRLSetPosition(L_LMCOLAddLRuleLine(multiColumn), {1, 1}, {1, 9});
  // A column directly on the page makes no multi-column record, but its rule line is collected,
  // with the corners put in order: {800, 60} to {200, 50} becomes 200, 50, 800, 60.
  const LS_OBJID strayColumn = L_LPGAddLColumn(m_logical);
  L_LCOLAddLArea(strayColumn);
  L_LRLSetPosition(L_LCOLAddLRuleLine(strayColumn), {800, 60}, {200, 50});

  const CPageInfo& page = Read();

  ASSERT_THAT(page.m_mcolumns, SizeIs(1));
  EXPECT_THAT(page.m_mcolumns[0].columns, ElementsAre(Field(&ColumnRecord::areas, ElementsAre(area)),
                                                      Field(&ColumnRecord::contentRect, kAbsentBox)));
  EXPECT_EQ(page.m_mcolumns[0].contentRect, (tagRECT{600, 600, 2000, 1300}));
  EXPECT_EQ(page.m_textRect, (tagRECT{500, 500, 9000, 9000}));
  EXPECT_THAT(page.m_ruleLines, ElementsAre(tagRECT{200, 50, 800, 60}));

  // Once a margin is set, the text rectangle is the page less its margins, and the column box of
  // 500 to 9000 no longer decides it.
  L_LPGSetMargin(m_logical, {.left = 720});
  EXPECT_EQ(Read().m_textRect, (tagRECT{720, 0, kPageSize.width, kPageSize.height}));
}

TEST_F(Reader, TheCommonestAlignmentWinsAndATieGoesToTheLargerCode) {
  // These three set no alignment and must not count as left, or left would win with five. Of the
  // others, left and centred have two each, so the tie decides.
  for (int i = 0; i < 3; ++i) Para(m_body);
  for (const _LE_ALIGNMENT alignment :
       {L_ALIGN_LEFT, L_ALIGN_CENTERED, L_ALIGN_RIGHT, L_ALIGN_CENTERED, L_ALIGN_LEFT}) {
    _LS_PARAGRAPHFORMAT format;
    format.set = L_PF_ALIGNMENT;
    format.alignment = alignment;
    L_LPSetParFormat(Para(m_body), format);
  }
  EXPECT_EQ(Read().m_alignment, MarginAlignment::Centred);
}

TEST_F(Reader, AReloadCountsNothingTwiceAndARemovalTakesAllBack) {
  CLogDoc& document = *m_formatter.m_logDoc;
  const LS_OBJID font = L_LPGAddLFont(m_logical);
  const LS_OBJID deletedFont = L_LPGAddLFont(m_logical);
  const LS_OBJID style = L_LPGAddLParaStyle(m_logical);
  // The two paragraphs feed separate counts: 5 letters go to the store style in the page's map, 3
  // to the document style reached through the paragraph's attribute.
  const LS_OBJID para = Para(m_body, u"12345");
  L_LPSetLParaStyle(para, style);
  const Ref<NupaDParaStyle> docStyle = document.FindOrAddDParaStyle(style);
  L_LPSetDParaAttrId(Para(m_body, u"123"), document.AddDParaAttr({}, docStyle, 0)->m_ownID);
  const int32_t languages[] = {9, 12, 9};
  L_PGSetLanguages(m_page, languages, 3);
  Read();

  // A font goes and a paragraph changes groups between the reads. The second read must not add to
  // what the first one counted, or the lengths would be 10 and 6.
  L_LFDeleteLFont(deletedFont);
  const LS_OBJID newGroup = L_LGAddLGroup(m_body);
  L_LGDeleteLParaId(m_body, para);
  L_LGAddLParaId(newGroup, para);
  const CPageInfo& page = Read();

  EXPECT_THAT(page.m_fontset, ElementsAre(font));
  EXPECT_THAT(document.m_fontid, ElementsAre(Key(font)));
  EXPECT_THAT(page.m_parastylemap, ElementsAre(Pair(style, 5)));
  EXPECT_EQ(docStyle->m_totalTextLength, 3);
  EXPECT_EQ(page.m_parasToGroup.at(para), newGroup);
  EXPECT_THAT(document.m_languages, ElementsAre(Pair(9, 1), Pair(12, 1)));

  // This page was the sole user of these entries, so they must disappear altogether and not stay
  // behind with a count of zero.
  RemovePageData(m_formatter, m_page);
  EXPECT_THAT(m_formatter.m_pageMap, IsEmpty());
  EXPECT_TRUE(document.m_fontid.empty() && document.m_paraAttrs.empty() && document.m_languages.empty());
  EXPECT_FALSE(document.m_paraStyles.contains(docStyle));
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(Reader, OnlyAPageWithALogicalLayerIsLoadedAndOnlyAnUnformattedOneIsNew) {
  CPageInfo& page = Read();
  EXPECT_EQ(page.m_pagestate, L_PS_LOADED | L_PS_NEW_PAGE);
  EXPECT_EQ(page.GetPageState(), L_PS_LOADED);

  // The read-only bit is set in the record alone and has to survive the read, while the new-page
  // bit must not return once the store says the page is formatted.
  page.m_pagestate = L_PS_READ_ONLY_PAGE;
  L_PGSetPageState(m_page, L_PS_FORMATTED);
  EXPECT_EQ(Read().m_pagestate, L_PS_LOADED | L_PS_FORMATTED | L_PS_READ_ONLY_PAGE);

  L_PGSetPageState(m_page, 0);
  L_LPGDeleteLLogicalPage(m_logical);
  L_PPGSetPageSize(m_physical, {700, 900});
  EXPECT_EQ(Read().m_idealpagesize, (_LS_SIZE{700, 900}));
  EXPECT_EQ(page.GetPageState(), 0u);
}

TEST_F(Reader, AFormattedPageGetsItsHeaderAndFooterBackAsItsOwnText) {
  const LS_OBJID header = Para(Typed(L_LARTAddLGroup(m_article), L_GT_DOC_HEADER));
  const LS_OBJID footer = Para(Typed(L_LARTAddLGroup(m_article), L_GT_DOC_FOOTER));
  // Reading twice must leave the type alone while the page is unformatted; it is the formatted
  // state in the store that turns a document header into an ordinary one.
  Read();
  Read();
  EXPECT_EQ(Record(header).original, L_GT_DOC_HEADER);

  L_PGSetPageState(m_page, L_PS_FORMATTED);
  Read();
  EXPECT_EQ(Record(header).original, L_GT_HEADER);
  EXPECT_EQ(Record(footer).original, L_GT_FOOTER);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(Reader, APageReaderDroppedWhileOpenLeavesThePageAndItsLayersOpen) {
  const LS_OBJID ids[] = {m_page, m_physical, m_logical};
  std::vector<int32_t> counts;
  for (const LS_OBJID id : ids) counts.push_back(L_GetOpenCount(id) + 1);
  // The temporary is destroyed at the end of this statement without a close, so its one opening of
  // each object has to remain.
  CDFReaderPageHeader(&m_formatter, m_page).Open();
  std::vector<int32_t> after;
  for (const LS_OBJID id : ids) after.push_back(L_GetOpenCount(id));
  EXPECT_EQ(after, counts);
}

TEST_F(Reader, APageThatIsGoneIsReportedAndPassedOver) {
  L_DDDeletePage(m_document.Document(), m_page);
  EXPECT_NO_THROW(Read());
  EXPECT_THAT(m_log.errors, Contains(HasSubstr("Dorvu Error ! - Ignored ")));
}

TEST_F(Reader, ANewCrossReferenceIsSavedAndClosed) {
  const LS_OBJID para = Para(m_body);
  AddNewCrossRef(para, {{0, 2}, u"https://example.org", m_body});

  const auto crossRefs = StoreChildren(para, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId);
  ASSERT_THAT(crossRefs, SizeIs(1));
  const char16_t* url = nullptr;
  L_LCRGetURL(crossRefs[0].id, &url);
  EXPECT_EQ(std::u16string(url), u"https://example.org");
  Read();
  EXPECT_EQ(L_GetOpenCount(crossRefs[0].id), 0);
  EXPECT_THAT(m_log.errors, IsEmpty());
  EXPECT_THROW(AddNewCrossRef(m_body, {}), RECERR);
}

TEST(StorageReader, OpensOnlyAStorageFileAndClosesItOnce) {
  const TempDirectory directory;
  const std::u16string path = directory.WidePath("document");
  EXPECT_FALSE(CDFReaderStorage(nullptr, path).m_objID);

  const LS_OBJID storage = L_NewDorvuStorage(path.c_str());
  L_SAddNewLogicalDocument(storage);
  L_CloseDorvuStorage(storage);
  CDFReaderStorage reader(nullptr, path);
  EXPECT_EQ(L_GetObjType(reader.m_logDocId), L_OT_LOGICALDOCUMENT);
  reader.Close();
  EXPECT_FALSE(L_IsValidObj(reader.m_objID));
  EXPECT_NO_THROW(reader.Close());
  // Closing is the creator's: a reader dropped before it leaves the storage open.
  LS_OBJID dropped;
  {
    const CDFReaderStorage unclosed(nullptr, path);
    dropped = unclosed.m_objID;
  }
  EXPECT_TRUE(L_IsValidObj(dropped));
  // No reader is left to close the storage, so it is closed by id before other content goes into
  // the same path.
  EXPECT_EQ(L_CloseDorvuStorage(dropped), RECERR::Ok);

  directory.Write("document", "some other file");
  EXPECT_THROW(CDFReaderStorage(nullptr, path), RECERR);
}

}  // namespace
