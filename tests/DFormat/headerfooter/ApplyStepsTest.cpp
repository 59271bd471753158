// The steps of the header/footer pass, each on a small fixture of its own.
#include <gmock/gmock.h>

#include <sstream>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/core/FormatRun.h"
#include "DFormat/headerfooter/apply/AdjustDHdrFooter.h"
#include "DFormat/headerfooter/apply/ApplyHeaderFooterLayout.h"
#include "DFormat/headerfooter/apply/CreateDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/FindPossibleHeaderFooters.h"
#include "DFormat/headerfooter/apply/FormatHeaderFooter.h"
#include "DFormat/headerfooter/apply/PageNumberFields.h"
#include "DFormat/headerfooter/apply/ReCutHeaderFooter.h"
#include "DFormat/headerfooter/apply/RebuildDocHeaderFooters.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/RemovePara.h"
#include "DFormat/headerfooter/apply/ReshapeArea.h"
#include "DFormat/headerfooter/apply/SplitParas.h"
#include "DFormat/headerfooter/apply/SynchronizeHeaderFooter.h"
#include "DFormat/headerfooter/apply/ZoneRects.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/UpdatePageData.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "dorvu/Store.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Numbers = std::vector<int>;
using Texts = std::vector<std::string>;

class HeaderCandidates : public testing::Test {
 protected:
  static constexpr int32_t kLine = 240;

  HeaderCandidates() {
    page.m_force_to_format = DFM_HeaderFooter;
    page.m_pagesize = {12000, 15000};
  }

  // Its id is its top.
  DFParaInfo& Add(int32_t top, size_t length, uint16_t rows = 1) {
    DFParaInfo para;
    para.id = {1, 1, static_cast<uint32_t>(top)};
    para.physicalRect = {1000, top, 9000, top + rows * kLine};
    para.text.assign(length, u'x');
    para.rowNumber = rows;
    para.lineHeight = kLine;
    return *page.m_tempparas.PushBack(para);
  }
  DFParaInfo& AddBody(int32_t top, uint16_t rows = 10) { return Add(top, 80 * rows, rows); }

  // The tops of the header candidates, then those of the footer candidates.
  std::pair<Numbers, Numbers> Search() {
    FindPossibleHeaderFooters(page);
    std::pair<Numbers, Numbers> tops;
    for (const DFParaInfo& para : page.m_headerstore) tops.first.push_back(para.physicalRect.top);
    for (const DFParaInfo& para : page.m_footerstore) tops.second.push_back(para.physicalRect.top);
    return tops;
  }

  CPageInfo page{{1, 1, 1}};
};

TEST_F(HeaderCandidates, LieOutsideTheBodyAndAreFoundOnce) {
  for (const int32_t top : {500, 900, 4600, 13500, 14000}) Add(top, 20);
  AddBody(2000);
  AddBody(10000);
  const std::pair expected{Numbers{500, 900}, Numbers{14000, 13500}};
  EXPECT_EQ(Search(), expected);
  EXPECT_EQ(Search(), expected);
}

TEST_F(HeaderCandidates, OnlyACompactOneMayStandCloseToTheBody) {
  DFParaInfo& line = Add(500, 60);
  AddBody(500 + kLine + 100);
  EXPECT_THAT(Search().first, IsEmpty());
  line.isNumericData = true;
  EXPECT_THAT(Search().first, ElementsAre(500));
}

TEST_F(HeaderCandidates, EndAtAWideRuleLine) {
  Add(500, 20);
  Add(1500, 20);
  page.m_ruleLines = {{1000, 300, 2000, 310}, {1000, 1000, 9000, 1010}};
  EXPECT_THAT(Search().first, ElementsAre(500));
}

TEST_F(HeaderCandidates, AreGivenBackWhenTheyRunOnIntoOtherSmallParagraphs) {
  Add(300, 20);
  for (int32_t top = 1000; top < 4000; top += kLine) Add(top, 20);
  EXPECT_THAT(Search().first, ElementsAre(300));
}

TEST_F(HeaderCandidates, AReviewEndsAtARecordThatTheIndexDoesNotName) {
  // Erasing the second copy of a stored record takes the first copy's index entry along; the first copy then
  // cannot be erased, and the review stops at it.
  for (int32_t top = 1000; top < 4000; top += kLine) Add(top, 20);
  for (int copy = 0; copy < 2; ++copy) page.m_headerstore.PushBack(page.m_tempparas.front());
  EXPECT_THAT(Search().first, ElementsAre(1000));
}

TEST_F(HeaderCandidates, IncludeAtMostTwoNearEmptyOnesWhateverTheirLineHeight) {
  for (const int32_t top : {500, 1000, 1500}) Add(top, 1).lineHeight = 0;
  EXPECT_THAT(Search().first, ElementsAre(500, 1000));
}

// "H 1 2 3"
Texts Describe(const HFList& list) {
  Texts lines;
  for (const HFListEntry& entry : list) {
    std::string& line = lines.emplace_back(entry.isHeader ? "H" : "F");
    if (entry.where != L_WHERE_EVERYWHERE) line += entry.where == L_WHERE_ODDPAGE ? " odd" : " even";
    for (const HFPageEntry& page : entry.pages) line += ' ' + std::to_string(page.pageInDoc);
  }
  return lines;
}

TEST(SynchronizeHeaderFooter, CutsAtGapsAndAtTheEndsOfOtherEntries) {
  const std::pair<Texts, Texts> cases[] = {
      {{"H 1 2 3", "F 1 2 3"}, {"H 1 2 3", "F 1 2 3"}},
      {{"H 1 2 3 4 5 6", "F 3 4"}, {"H 1 2", "H 3 4", "F 3 4", "H 5 6"}},
      {{"H 1 2 3 7 8"}, {"H 1 2 3", "H 7 8"}},
      {{"H 1 5"}, {"H 1", "H 5"}},
      {{"H 2 4 6 8", "H 3 5 7"}, {"H 2 4 6 8", "H 3 5 7"}},
      {{"H 1 3 5 7 9 11 13 15 17", "H 8 10 12"}, {"H 1 3 5", "H 7 9 11 13", "H 8 10 12", "H 15 17"}}};
  for (const auto& [before, after] : cases) {
    HFList list;
    for (const std::string& line : before) {
      HFListEntry& entry = *list.Append(line.front() == 'H');
      std::istringstream numbers(line.substr(1));
      for (HFPageEntry page; numbers >> page.pageInDoc;) entry.pages.insert(page);
    }
    SynchronizeHeaderFooter(list);
    EXPECT_EQ(Describe(list), after);
  }
}

// "body: Body Page" for each body, header or footer group of the page, with the first words of its paragraphs.
Texts GroupTexts(const FormattedPage& page) {
  Texts texts;
  for (const auto& [type, label] :
       {std::pair{L_GT_DOC_HEADER, "header:"}, {L_GT_BODY, "body:"}, {L_GT_DOC_FOOTER, "footer:"}}) {
    for (const FormattedBlock& group : page.Groups(type)) {
      std::string& text = texts.emplace_back(label);
      for (const std::string& word : group.firstWords) text += ' ' + word;
    }
  }
  return texts;
}

class HeaderSteps : public testing::Test {
 protected:
  // One area that holds the text.
  FormattedPage AddPage(std::string_view text, const TextStyle& style = kBody) {
    PageBuilder page;
    page.Zone({2000, 2000, 8000, 4000}).Paragraph(text, style).Tight();
    return document.Add(page);
  }

  CPageInfo& ReadOnlySecondPage();

  static PageLayerIds LayersOf(const FormattedPage& page) {
    PageLayerIds layers{.physical = {}, .logical = page.LogicalPage()};
    L_PGGetPhysicalPage(page.Id(), &layers.physical);
    return layers;
  }

  static int32_t LetterCount(const FormattedPage& page) {
    int32_t count = 0;
    L_PPGGetNumberOfLetters(LayersOf(page).physical, &count);
    return count;
  }

  // A page of body text over "Page 11", read into the formatter with its header and footer candidates found.
  CPageInfo& PageWithFooterCandidate() {
    PageBuilder input;
    input.Text({1440, 1440, 10800, 13000}, "Body");
    input.Label({5800, 14800}, "Page 11");
    document.Add(input);
    ReadPages();
    CPageInfo& page = *formatter->PagesInOrder().front();
    FindPossibleHeaderFooters(page);
    return page;
  }

  // Pages of body text, each over its footer, read into the formatter and marked for header and footer work.
  std::vector<CPageInfo*> PagesOverFooters(std::initializer_list<const char*> footers) {
    for (const char* footer : footers) {
      PageBuilder page;
      page.Text({1440, 1440, 10800, 13000}, "Body");
      page.Label({5800, 14800}, footer);
      document.Add(page);
    }
    ReadPages();
    return formatter->PagesInOrder();
  }

  // Lays out a footer entry of the page, with the paragraph as its member or with none; gives the page's groups.
  Texts LayOutFooter(CPageInfo& page, LS_OBJID paraId, bool asFooter) {
    HFListEntry entry{.pages = {}, .isHeader = false};
    HFPageEntry pageEntry{.pageId = page.m_pageheaderId, .pageInDoc = page.m_pageNumber};
    if (asFooter) pageEntry.paraIds.PushBack(paraId);
    entry.pages.insert(pageEntry);
    std::set<LS_OBJID> numberedPages;
    ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
    return GroupTexts(document.Page(0));
  }

  // Reads the document's pages into the formatter, marked for header and footer work.
  void ReadPages() {
    Formatter().UpdateDocumentLevel();
    formatter->RegisterToUpdatePageChangedPages(DFM_HeaderFooter);
    formatter->UpdateWorkingPages();
  }

  // Made at first use, once the pages are there.
  CDocFormatter& Formatter() {
    if (!formatter) {
      formatter.emplace(document.Storage(), CheckVirtualPage(document.Storage(), kExportSource), DFM_HeaderFooter);
      access.emplace(*formatter);
    }
    return *formatter;
  }

  const ScopedSetting simple{"Formatter.pf.simplePF", true};
  TestDocument document;
  std::optional<CDocFormatter> formatter;
  std::optional<CDocFormatter::Access> access;
};

TEST_F(HeaderSteps, ReCutTakesTheLongestRunFirst) {
  const std::pair<Numbers, Texts> cases[] = {{{1, 2, 3, 5, 6}, {"H 1 2 3", "H 5 6"}},
                                             {{1, 2, 4, 6, 8}, {"H even 2 4 6 8", "H 1"}},
                                             {{1, 2, 3, 5, 7, 9}, {"H odd 1 3 5 7 9", "H 2"}}};
  for (const auto& [numbers, runs] : cases) {
    std::list<CPageInfo> records;
    std::vector<CPageInfo*> pages;
    for (const int number : numbers) {
      pages.push_back(&records.emplace_back(LS_OBJID{1, static_cast<uint16_t>(number), 1}));
      pages.back()->m_pageNumber = number;
    }
    EXPECT_EQ(Describe(ReCutHeaderFooter(Formatter(), pages, {.pages = {}, .isHeader = true})), runs);
  }
}

TEST_F(HeaderSteps, APageDrawnIntoARunBringsOnlyItsHeaderParagraphs) {
  CPageInfo page(LS_OBJID{1, 1, 1});
  page.m_pageNumber = 1;
  for (const auto& [localId, type] : {std::pair{1u, L_GT_BODY}, {2u, L_GT_DOC_HEADER}, {3u, L_GT_NONE}}) {
    DFParaInfo para;
    para.id = {1, 1, localId};
    para.original = type;
    page.m_headerstore.PushBack(para);
  }
  CPageInfo* const pages[] = {&page};
  const HFList runs = ReCutHeaderFooter(Formatter(), pages, {.pages = {}, .isHeader = true});
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs.begin()->pages.size(), 1u);
  EXPECT_THAT(runs.begin()->pages.begin()->paraIds, ElementsAre(LS_OBJID{1, 1, 2}));
}

TEST_F(HeaderSteps, ACopyHasTheRunsAndFieldsOfItsSourceAndGoesWithoutATrace) {
  const LS_OBJID source = AddPage("Page <b>12</b> of the report").Paragraph("Page").id;
  const FormattedPage target = AddPage("Other text");
  L_LFCSetIntParam1(L_LPAddLFieldCode(source, {5, 7}), 12);
  const int32_t lettersBefore = LetterCount(target);
  const auto fontCount = [&] {
    return StoreChildren(target.LogicalPage(), L_LPGInitLFontIterator, L_LPGNextLFontId).size();
  };
  const size_t fontsBefore = fontCount();

  const ParaCopy copy = CopyParaToThisPage(Formatter(), source, target.Areas().front().id, LayersOf(target), {});
  EXPECT_EQ(copy.lastFieldParam, 12);
  const std::vector<from_store::Run> runs = from_store::ReadRuns(copy.id);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_THAT(runs[1].text, testing::StartsWith("12"));
  EXPECT_TRUE(runs[1].IsBold());
  EXPECT_EQ(runs[2].font, from_store::ReadRuns(source)[2].font);
  EXPECT_EQ(fontCount(), fontsBefore + 1);

  RemovePara(Formatter(), copy.id, LayersOf(target).physical);
  EXPECT_EQ(LetterCount(target), lettersBefore);
  EXPECT_EQ(fontCount(), fontsBefore);
  EXPECT_THAT(target.Texts(), ElementsAre("Other text"));
}

// A blank that joins two lines may have no font of its own. Making a font for it would read the attributes of no font,
// fail the copy and, with it, the header that holds the paragraph.
TEST_F(HeaderSteps, ARunWithoutAFontIsCopiedWithoutOne) {
  const LS_OBJID source = AddPage("Page <b>12</b> of the report").Paragraph("Page").id;
  const FormattedPage target = AddPage("Other text");
  ASSERT_EQ(L_LPSetFontId(source, {5, 7}, L_NULL_ID), RECERR::Ok);

  const ParaCopy copy = CopyParaToThisPage(Formatter(), source, target.Areas().front().id, LayersOf(target), {});
  ASSERT_TRUE(copy.id);
  std::vector<std::pair<std::string, bool>> runs;  // text, whether it has a font
  for (const from_store::Run& run : from_store::ReadRuns(copy.id)) runs.emplace_back(run.text, !run.font.empty());
  std::vector<std::pair<std::string, bool>> sourceRuns;
  for (const from_store::Run& run : from_store::ReadRuns(source)) sourceRuns.emplace_back(run.text, !run.font.empty());
  EXPECT_EQ(runs, sourceRuns);
  EXPECT_THAT(runs, testing::Contains(std::pair<std::string, bool>("12", false)));
}

TEST_F(HeaderSteps, ACopyTakesTheTextLinesButNotTheFormElements) {
  const LS_OBJID source = AddPage("Tick here").Paragraph("Tick").id;
  const FormattedPage target = AddPage("Other text");
  _LS_COUNTRANGE region;
  L_LPGetTextRegion(source, &region);
  for (const TypedObjId& element : StoreChildren(source, L_LPInitTextElementIterator, L_LPNextTextElement))
    L_LTLDeleteLTextLine(element.id);
  L_LTLSetRange(L_LPAddLTextLine(source), {region.low, region.low + 5});
  L_LCBSetRange(L_LPAddLCheckBox(source), {region.low + 5, region.low + 6});
  L_LTLSetRange(L_LPAddLTextLine(source), {region.low + 6, region.high});

  const ParaCopy copy =
      CopyParaToThisPage(Formatter(), source, target.Areas().front().id, LayersOf(target), {.textLines = true});
  ASSERT_TRUE(copy.id);
  _LS_COUNTRANGE copied;
  L_LPGetTextRegion(copy.id, &copied);
  std::vector<std::pair<L_OBJTYPE, _LS_COUNTRANGE>> elements;
  for (const TypedObjId& element : StoreChildren(copy.id, L_LPInitTextElementIterator, L_LPNextTextElement)) {
    _LS_COUNTRANGE range;
    L_LTLGetRange(element.id, &range);
    elements.emplace_back(element.type, _LS_COUNTRANGE{range.low - copied.low, range.high - copied.low});
  }
  const int32_t length = region.high - region.low;
  EXPECT_THAT(elements, ElementsAre(std::pair{L_OT_LTEXTLINE, _LS_COUNTRANGE{0, 5}},
                                    std::pair{L_OT_LTEXTLINE, _LS_COUNTRANGE{6, length}}));

  RemovePara(Formatter(), source, LayersOf(document.Page(0)).physical);
  EXPECT_THAT(document.Page(0).Paragraphs(), IsEmpty());
}

TEST_F(HeaderSteps, AFailedCopyLeavesNoParagraph) {
  const FormattedPage page = AddPage("Some text");
  const LS_OBJID area = page.Areas().front().id;
  const LogCapture log;
  EXPECT_FALSE(
      CopyParaToThisPage(Formatter(), page.Paragraph("Some").id, area, {LayersOf(page).physical, L_NULL_ID}, {}).id);
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Unable to Copy a paragrapgh")));
  EXPECT_EQ(from_store::Children(area).size(), 1u);
}

// A copy that cannot be made leaves its source open, and so do a font copy and a removal that fail half-way.
TEST_F(HeaderSteps, ACopyThatFailsLeavesWhatItOpenedOpen) {
  const FormattedPage page = AddPage("Some text");
  const LS_OBJID para = page.Paragraph("Some").id;
  const LS_OBJID area = page.Areas().front().id;
  const int32_t paraOpens = L_GetOpenCount(para);
  const int32_t areaOpens = L_GetOpenCount(area);
  const LogCapture log;
  EXPECT_THROW(CopyParaToThisPage(Formatter(), para, L_NULL_ID, LayersOf(page), {}), RECERR);
  EXPECT_EQ(L_GetOpenCount(para), paraOpens + 1);
  EXPECT_THROW(CopyAreaToThisPage(area, L_NULL_ID), RECERR);
  EXPECT_EQ(L_GetOpenCount(area), areaOpens + 1);

  const DFReporter reporter(kDFFormatterSource);
  const auto tie = [&](LS_OBJID, LS_OBJID copy) { formatter->m_logDoc->FindOrAddDFont(copy); };
  EXPECT_THROW(CopyFontInStore(reporter, L_NULL_ID, page.LogicalPage(), tie), RECERR);
  const std::vector<TypedObjId> fonts = StoreChildren(page.LogicalPage(), L_LPGInitLFontIterator, L_LPGNextLFontId);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(L_GetOpenCount(fonts.back().id), 1);

  // The removal fails on the font that the paragraph's text still names.
  for (const TypedObjId& font : fonts) L_LFDeleteLFont(font.id);
  EXPECT_THROW(RemovePara(Formatter(), para, LayersOf(page).physical), RECERR);
  EXPECT_EQ(L_GetOpenCount(para), paraOpens + 2);
}

TEST_F(HeaderSteps, TheBodyPartOfAFooterFollowsTheParagraphBeforeIt) {
  const FormattedPage page = AddPage("Last words Page 3");
  const LS_OBJID paragraph = page.Paragraph("Last").id;
  const LS_OBJID area = page.Areas().front().id;
  // A picture between the two paragraphs stays after the body part.
  const LS_OBJID before = L_LAInsertLPara(area, L_NULL_ID);
  const LS_OBJID picture = L_LAInsertLPic(area, before);

  CPageInfo record(page.Id());
  record.m_physicalPage = LayersOf(page).physical;
  record.m_logicalPage = page.LogicalPage();
  record.m_parasToGroup[paragraph] = page.Groups(L_GT_AREA).front().id;
  HFSplitList splits(1);
  HFSplitRecord& split = splits.front();
  split.pageInfo = &record;
  split.hfPara.id = split.newPara.id = paragraph;
  split.newPara.text = u"Last words ";
  split.newRanges = {split.newPara.range = {0, 11}};
  split.hfRanges = {split.hfPara.range = {11, LetterCount(page)}};
  split.newIds = {L_LPAddLTextLine(paragraph)};
  split.hfIds = {L_LPAddLTextLine(paragraph)};

  CreateSplitParaList(Formatter(), splits);
  EXPECT_THAT(from_store::Children(area), ElementsAre(before, split.newPara.id, picture, paragraph));
  EXPECT_THAT(page.Texts(), ElementsAre("Last words", "Page 3"));
  CleanupSplitParaList(splits);
  EXPECT_EQ(FindWholePara(record.m_footerstore, split.newPara.id)->original, L_GT_BODY);
}

bool Holds(const tagRECT& outer, const tagRECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The box of a paragraph's letters, and of those of its lines.
struct LetterBoxes {
  explicit LetterBoxes(LS_OBJID paragraph) {
    lines.emplace_back(kAbsentBox);
    const std::vector<_LS_LETTER> all = from_store::ReadLetters(paragraph);
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].Rect().left >= 0) lines.back() = Union(lines.back(), all[i].Rect());
      if (!(all[i].makeUp & L_MU_ENDOFLINE)) continue;
      lines.emplace_back(kAbsentBox);
      starts.push_back(static_cast<int32_t>(i) + 1);
    }
    // The paragraph's end closes its last line too.
    if (lines.back().left == kAbsentBox.left) lines.pop_back();
    for (const tagRECT& line : lines) whole = Union(whole, line);
  }

  std::vector<tagRECT> lines;
  std::vector<int32_t> starts;  // of the lines after the first, among the paragraph's letters
  tagRECT whole = kAbsentBox;
};

// A paragraph at the foot of a page that holds the last line of the body and, one wide gap below, the running title of
// the footer, beside the page number. Split, the title keeps a box around its own letters, which meets the box of the
// body part halfway in the gap. A box that began a gap below the title's letters, lower than the page number reaches,
// laid the footer out as "21" before the title on its left.
TEST_F(HeaderSteps, AFooterSplitOffTheBodyKeepsItsLettersInItsBoxAndItsPlaceBesideTheNumber) {
  PageBuilder input;
  input.Zone({1440, 13000, 8000, 15200})
      .Paragraph("The last words of the body text\nASEAN Migration Outlook", kBody.LineSpacing(700))
      .Tight();
  input.Label({10000, 13700}, "21");
  const FormattedPage page = document.Add(input);
  const LS_OBJID paragraph = page.Paragraph("The last").id;
  const LS_OBJID number = page.Paragraph("21").id;
  const LetterBoxes letters(paragraph);
  ASSERT_EQ(letters.lines.size(), 2u);
  ASSERT_GT(letters.lines[1].top - letters.lines[0].bottom, Height(letters.lines[1]));

  ReadPages();
  CPageInfo& record = *formatter->PagesInOrder().front();
  DFParaInfo numberRecord = *record.m_tempparas.Find({number, L_NULL_ID});
  DFParaInfo titleLine = *record.m_tempparas.Find({paragraph, L_NULL_ID});
  titleLine.secondaryId = L_LPAddLTextLine(paragraph);
  record.m_footerstore.clear();
  record.m_footerstore.PushBack(numberRecord);
  record.m_footerstore.PushBack(titleLine);
  _LS_COUNTRANGE range;
  L_LPGetTextRegion(paragraph, &range);
  const int32_t lineBreak = range.low + letters.starts.front();

  HFSplitList splits(1);
  HFSplitRecord& split = splits.front();
  split.pageInfo = &record;
  split.hfPara = split.newPara = *record.m_tempparas.Find({paragraph, L_NULL_ID});
  split.newPara.text = u"The last words of the body text";
  split.newRanges = {split.newPara.range = {range.low, lineBreak}};
  split.newPara.logicalRect = split.newPara.physicalRect = letters.lines[0];
  split.hfPara.text = u"ASEAN Migration Outlook";
  split.hfRanges = {split.hfPara.range = {lineBreak, range.high}};
  split.hfPara.logicalRect = split.hfPara.physicalRect = letters.lines[1];
  split.newIds = {L_LPAddLTextLine(paragraph)};
  split.hfIds = {titleLine.secondaryId};
  CreateSplitParaList(Formatter(), splits);
  ASSERT_THAT(page.Texts(), ElementsAre("The last words of the body text", "ASEAN Migration Outlook", "21"));

  const tagRECT title = from_store::BoxOf(paragraph);
  EXPECT_TRUE(Holds(title, letters.lines[1])) << RectToString(title);
  EXPECT_EQ(from_store::BoxOf(split.newPara.id).bottom + 1, title.top);
  // However near its letters end, the footer's box reaches two gaps below the top of its first line.
  const int32_t gap = letters.lines[1].top - letters.lines[0].bottom;
  EXPECT_EQ(title.bottom, letters.lines[1].top + 2 * gap);

  HFListEntry entry{.pages = {}, .isHeader = false};
  HFPageEntry pageEntry{.pageId = record.m_pageheaderId, .pageInDoc = record.m_pageNumber};
  pageEntry.paraIds.PushBack(number);
  pageEntry.paraIds.PushBack(paragraph);
  entry.pages.insert(pageEntry);
  std::set<LS_OBJID> numberedPages;
  ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
  EXPECT_THAT(GroupTexts(document.Page(0)), ElementsAre("body: The", "footer: ASEAN 21"));
}

TEST_F(HeaderSteps, ARefusedSplitFilesTheWholeParagraphInPlaceOfItsIndexedLines) {
  CPageInfo page({1, 1, 1});
  DFParaInfo whole, above, below;
  whole.id = {1, 1, 20};
  whole.text = u"Last words Page 3";
  above.id = {1, 1, 10};
  below.id = {1, 1, 30};
  page.m_tempparas.PushBack(whole);
  page.m_footerstore.PushBack(above);
  for (const uint32_t line : {21, 21, 22}) {
    DFParaInfo record = whole;
    record.secondaryId = {1, 1, line};
    page.m_footerstore.PushBack(record);
  }
  page.m_footerstore.PushBack(below);
  HFSplitList splits(1);
  HFSplitRecord& split = splits.front();
  split.pageInfo = &page;
  split.hfPara.id = whole.id;  // with no body line the split is refused

  CreateSplitParaList(Formatter(), splits);
  // The whole paragraph takes the place of its first line, so that the store keeps the page's order. The index names
  // only the first copy of line 21: the walk stops at the second, which stays with those after it.
  std::vector<std::pair<uint32_t, uint32_t>> keys;  // paragraph and line
  for (const DFParaInfo& record : page.m_footerstore) keys.emplace_back(record.id.localId, record.secondaryId.localId);
  EXPECT_THAT(keys, ElementsAre(std::pair(10u, 0u), std::pair(20u, 0u), std::pair(20u, 21u), std::pair(20u, 22u),
                                std::pair(30u, 0u)));
}

TEST_F(HeaderSteps, AFooterIsBuiltOnTheVirtualPageAndGoesWithItsLastPage) {
  const LogCapture log;
  const std::vector<CPageInfo*> pages = PagesOverFooters({"Page 11", "Page 12"});

  HFList list;
  HFListEntry& entry = *list.Append(false);
  for (CPageInfo* page : pages) {
    FindPossibleHeaderFooters(*page);
    ASSERT_EQ(page->m_footerstore.size(), 1u) << FormattedPage(page->m_pageheaderId);
    const DFParaInfo& para = page->m_footerstore.front();
    HFPageNumber number;
    number.start = para.range.low + 5;
    number.end = number.start + 2;
    page->m_startPageNumberValue = 10 + page->m_pageNumber;
    page->m_pagestate |= L_PS_HEADER_FOOTER;
    entry.pages.insert({{para.id}, {number}, page->m_pageheaderId, para.logicalRect, page->m_pageNumber});
  }
  std::set<LS_OBJID> numberedPages;
  for (int round = 0; round < 2; ++round) ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
  const FormattedPage first = document.Page(0);
  ASSERT_EQ(first.Groups(L_GT_DOC_FOOTER).size(), 1u) << first;
  EXPECT_THAT(first.Groups(L_GT_DOC_FOOTER).front().firstWords, ElementsAre("Page"));
  EXPECT_THAT(first.FirstWords(), ElementsAre("Body", "Page"));
  EXPECT_EQ(first.Areas().size(), 2u);
  EXPECT_EQ(StoreChildren(first.Paragraph("Page").id, L_LPInitLFieldCodeIterator, L_LPNextLFieldCode).size(), 1u);

  const FormattedPage virtualPage(formatter->m_virtualPageId);
  const PageLayerIds layers = LayersOf(virtualPage);
  RebuildDocHeaderFooters(*formatter, list, {layers});
  ASSERT_EQ(formatter->m_hdrFootersToAdjust.size(), 1u);
  const auto [article, master] = *formatter->m_hdrFootersToAdjust.begin();
  AdjustDHdrFooter(*formatter, article, master);
  EXPECT_THAT(virtualPage.Texts(), ElementsAre("Page 12"));
  EXPECT_NEAR(formatter->m_logDoc->GetDHdrFooterByArticle(article)->Box().top,
              first.Paragraph("Page").box.top - first.Size().height, 100);

  EXPECT_FALSE(RemoveDocFooter(*formatter, first.Id(), layers.physical));
  EXPECT_TRUE(RemoveDocFooter(*formatter, master, layers.physical));
  EXPECT_THAT(virtualPage.Areas(), IsEmpty());
  EXPECT_EQ(LetterCount(virtualPage), 0);
  FinishFormat(*formatter, true);
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(HeaderSteps, APageDrawnInByItsOldFooterGivesItNoBodyText) {
  const LogCapture log;
  // The second page has a short line of body text above its footer: a footer candidate that is not taken.
  for (const char* footer : {"Page 11", "Page 12"}) {
    PageBuilder page;
    page.Text({1440, 1440, 10800, 13000}, "Body");
    if (footer == std::string_view("Page 12")) page.Label({1440, 13900}, "Yours");
    page.Label({5800, 14800}, footer);
    document.Add(page);
  }
  ReadPages();
  const std::vector<CPageInfo*> pages = formatter->PagesInOrder();
  const auto entryOf = [](CPageInfo& page) {
    const DFParaInfo& para = page.m_footerstore.front();
    return HFPageEntry{{para.id}, {}, page.m_pageheaderId, para.logicalRect, page.m_pageNumber};
  };
  HFList both;
  HFListEntry& entry = *both.Append(false);
  for (CPageInfo* page : pages) {
    FindPossibleHeaderFooters(*page);
    entry.pages.insert(entryOf(*page));
  }
  ASSERT_EQ(pages[1]->m_footerstore.size(), 2u) << FormattedPage(pages[1]->m_pageheaderId);
  std::set<LS_OBJID> numberedPages;
  ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
  const FormattedPage virtualPage(formatter->m_virtualPageId);
  const PageLayerIds layers = LayersOf(virtualPage);
  RebuildDocHeaderFooters(*formatter, both, {layers});
  ASSERT_THAT(virtualPage.Texts(), ElementsAre("Page 12"));
  ASSERT_EQ(pages[1]->m_footerstore.size(), 2u);
  ASSERT_FALSE(IsHeaderFooterGroupType(pages[1]->m_footerstore.back().original));

  // The first page alone is found again, and draws in the second, which shares its footer. The second page's line
  // stays out of the footer: copied there, it would show twice on its page and once on the first.
  for (CPageInfo* page : pages) page->m_force_to_format &= ~DFM_HeaderFooter;
  HFList first;
  first.Append(false)->pages.insert(entryOf(*pages[0]));
  RebuildDocHeaderFooters(*formatter, first, {layers, true});
  EXPECT_THAT(virtualPage.Texts(), ElementsAre("Page 12"));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(HeaderSteps, ADocumentFooterIsRegisteredOnlyWhenMadeAndGoesWithItsPictures) {
  CPageInfo& page = PageWithFooterCandidate();
  ASSERT_EQ(page.m_footerstore.size(), 1u);
  const DFParaInfo& para = page.m_footerstore.front();
  const FormattedPage virtualPage(formatter->m_virtualPageId);
  const PageLayerIds layers = LayersOf(virtualPage);

  HFListEntry entry{.pages = {}, .isHeader = false};
  NupaShape shape;
  LS_OBJID article = para.id;
  EXPECT_FALSE(CreateDocHeaderFooter(*formatter, entry, {layers}, shape, article));
  EXPECT_FALSE(article);

  entry.pages.insert({{para.id}, {}, page.m_pageheaderId, para.logicalRect, page.m_pageNumber});
  {
    const LogCapture log;
    EXPECT_FALSE(CreateDocHeaderFooter(*formatter, entry, {{layers.physical, L_NULL_ID}}, shape, article));
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Unable to put a HeaderFooter")));
  }
  EXPECT_FALSE(article);
  EXPECT_THAT(formatter->m_hdrFootersToAdjust, IsEmpty());

  EXPECT_TRUE(CreateDocHeaderFooter(*formatter, entry, {layers}, shape, article));
  EXPECT_TRUE(article);
  EXPECT_THAT(virtualPage.Texts(), ElementsAre("Page 11"));
  EXPECT_EQ(formatter->m_hdrFootersToAdjust.size(), 1u);

  // A picture in it goes too, as a picture.
  const LS_OBJID picture = L_LAAddLPic(virtualPage.Areas().front().id);
  L_LGAddLPictureId(from_store::Descendants(article, L_OT_LGROUP).front(), picture);
  {
    const LogCapture log;
    RemoveDocHeaderFooter(*formatter, article, layers.physical, EmptiedArticle::Delete);
    EXPECT_THAT(log.errors, IsEmpty());
  }
  EXPECT_FALSE(L_IsValidObj(picture));
  EXPECT_FALSE(L_IsValidObj(article));
  EXPECT_THAT(virtualPage.Areas(), IsEmpty());
  EXPECT_EQ(LetterCount(virtualPage), 0);
  formatter->m_hdrFootersToAdjust.clear();
  FinishFormat(*formatter, true);
}

TEST_F(HeaderSteps, AFooterThatGoesBackToTheBodyTakesItsEmptiedGroupAlong) {
  CPageInfo& page = PageWithFooterCandidate();
  ASSERT_EQ(page.m_footerstore.size(), 1u);
  const LS_OBJID paraId = page.m_footerstore.front().id;
  const auto layOut = [&](bool asFooter) { return LayOutFooter(page, paraId, asFooter); };

  const LogCapture log;
  EXPECT_THAT(layOut(true), ElementsAre("body: Body", "footer: Page"));
  EXPECT_THAT(layOut(false), ElementsAre("body: Body Page"));
  EXPECT_FALSE(page.m_footergroup);
  EXPECT_THAT(layOut(true), ElementsAre("body: Body", "footer: Page"));
  EXPECT_THAT(log.errors, IsEmpty());
  FinishFormat(*formatter, true);
}

// Each reading of a page that showed a footer wraps what stood there once more in a group of the page's footer group,
// so that read twice with no pass between, the footer's paragraph stands three groups down. Found on no page, the
// footer goes back to the body all the same: left in the group, it would stay on the page, its record typed as body
// text, beside the footer that a later pass gives the page.
TEST_F(HeaderSteps, AFooterReadTwiceSinceItsLastPassGoesBackToTheBodyWhole) {
  CPageInfo& page = PageWithFooterCandidate();
  const LS_OBJID pageId = page.m_pageheaderId;
  ASSERT_THAT(LayOutFooter(page, page.m_footerstore.front().id, true), ElementsAre("body: Body", "footer: Page"));
  page.SetPageState(L_PS_FORMATTED, formatter->PageList(), L_PS_FORMATTED);

  const LogCapture log;
  for (int reading = 0; reading < 2; ++reading) UpdatePageData(*formatter, pageId);
  ASSERT_THAT(GroupTexts(document.Page(0)), ElementsAre("body: Body", "footer: Page"));
  ASSERT_EQ(from_store::Descendants(page.m_footergroup, L_OT_LGROUP).size(), 3u);

  ReturnDocHeaderFooterToBody(*formatter, page, false);
  EXPECT_THAT(GroupTexts(document.Page(0)), ElementsAre("body: Body Page"));
  EXPECT_FALSE(page.m_footergroup);
  EXPECT_THAT(log.errors, IsEmpty());
  FinishFormat(*formatter, true);
}

// Relation repair files with a side's candidates every paragraph in that side's third of the page, in a copy of the
// same type, so one paragraph can be held in both stores: here the title, read as footer text or laid out in the header
// by an earlier pass. Whichever side lays it out, the other side's entry must leave it there; taken back to the body,
// it would empty the header group of a page that the header still lists.
TEST_F(HeaderSteps, AParagraphThatBothStoresHoldStaysWhereItsSideLaidItOut) {
  struct Case {
    const char* name;
    std::vector<bool> earlier;  // entries of an earlier pass, after which the page is read again: a header (true)
    std::vector<bool> entries;  // or a footer (false), in their order
  };
  const Case cases[] = {
      {"header, then footer", {}, {true, false}},
      {"footer, then header", {}, {false, true}},
      {"the header laid out earlier, then footer and header", {true}, {false, true}},
      {"the header laid out earlier, then a footer alone", {true}, {false}},
  };
  for ([[maybe_unused]] const Case& unused : cases) {
    PageBuilder input;
    input.Label({1440, 720}, "Annual report of the harbour board");
    input.Text({1440, 1800, 10800, 13000}, "Body");
    input.Label({5800, 14800}, "Page 11");
    document.Add(input);
  }
  ReadPages();
  const LogCapture log;
  for (size_t index = 0; index < std::size(cases); ++index) {
    const Case& test = cases[index];
    SCOPED_TRACE(test.name);
    CPageInfo* page = formatter->PagesInOrder().at(index);
    FindPossibleHeaderFooters(*page);
    ASSERT_EQ(page->m_headerstore.size(), 1u);
    ASSERT_EQ(page->m_footerstore.size(), 1u);
    const LS_OBJID title = page->m_headerstore.front().id, number = page->m_footerstore.front().id;
    const auto layOut = [&](const std::vector<bool>& entries) {
      std::set<LS_OBJID> numberedPages;
      for (const bool isHeader : entries) {
        HFListEntry entry{.pages = {}, .isHeader = isHeader};
        HFPageEntry pageEntry{.pageId = page->m_pageheaderId, .pageInDoc = page->m_pageNumber};
        pageEntry.paraIds.PushBack(isHeader ? title : number);
        entry.pages.insert(pageEntry);
        ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
      }
    };
    if (test.earlier.empty()) {
      for (DFParaInfoMap* records : {&page->m_tempparas, &page->m_headerstore}) {
        FindWholePara(*records, title)->original = L_GT_FOOTER;
      }
    } else {
      layOut(test.earlier);
      const LS_OBJID pageId = page->m_pageheaderId;
      formatter->AddWorkingPage(pageId);
      formatter->UpdateWorkingPages();
      page = &formatter->m_pageMap.at(pageId);
      FindPossibleHeaderFooters(*page);
      ASSERT_TRUE(FindWholePara(page->m_headerstore, title));
      ASSERT_TRUE(FindWholePara(page->m_footerstore, number));
    }
    page->m_footerstore.InsertUnique(*FindWholePara(page->m_headerstore, title));
    ASSERT_TRUE(IsHeaderFooterGroupType(FindWholePara(page->m_footerstore, title)->original));

    layOut(test.entries);
    EXPECT_THAT(GroupTexts(document.Page(index)), ElementsAre("header: Annual", "body: Body", "footer: Page"));
  }
  EXPECT_THAT(log.errors, IsEmpty());
  FinishFormat(*formatter, true);
}

// A page's header and footer lines can stand in the cells of one table, which the layout moves whole: here an earlier
// pass put the table in the footer group. Found as both, the table goes into the header group and back into the footer
// group, and the emptied header group goes. The page then carries only the footer, and a document header built for it
// alone is shown on no page.
TEST_F(HeaderSteps, APageWhoseTableTheFooterTookIsListedByTheFooterOnly) {
  PageBuilder input;
  input.Table({1440, 720, 10800, 14900}, {{"Annual report"}, {"Body"}, {"Page 11"}});
  document.Add(input);
  ReadPages();
  const LS_OBJID pageId = formatter->PagesInOrder().front()->m_pageheaderId;
  const FormattedPage formatted = document.Page(0);
  ASSERT_EQ(formatted.Tables().size(), 1u) << formatted;
  HFList list;
  std::set<LS_OBJID> numberedPages;
  const auto layOut = [&](bool isHeader, const char* text) {
    CPageInfo& page = formatter->m_pageMap.at(pageId);
    const LS_OBJID paraId = formatted.Paragraph(text).id;
    GetCandidateStore(page, isHeader).InsertUnique(*FindWholePara(page.m_tempparas, paraId));
    HFListEntry& entry = *list.Append(isHeader);
    HFPageEntry pageEntry{.pageId = pageId, .pageInDoc = page.m_pageNumber};
    pageEntry.paraIds.PushBack(paraId);
    entry.pages.insert(pageEntry);
    ApplyHeaderFooterLayout(*formatter, entry, numberedPages);
  };
  layOut(false, "Page");
  ASSERT_THAT(GroupTexts(formatted), ElementsAre("footer: Annual Body Page")) << formatted;
  formatter->AddWorkingPage(pageId);
  formatter->UpdateWorkingPages();
  FindPossibleHeaderFooters(formatter->m_pageMap.at(pageId));
  list = {};
  layOut(true, "Annual");
  layOut(false, "Page");
  ASSERT_THAT(GroupTexts(formatted), ElementsAre("footer: Annual Body Page")) << formatted;

  const LogCapture log;
  const FormattedPage virtualPage(formatter->m_virtualPageId);
  RebuildDocHeaderFooters(*formatter, list, {LayersOf(virtualPage)});
  EXPECT_FALSE(formatter->m_logDoc->GetPageDocHeaderId(pageId));
  const LS_OBJID footer = formatter->m_logDoc->GetPageDocFooterId(pageId);
  EXPECT_TRUE(footer);
  EXPECT_THAT(formatter->m_hdrFootersToAdjust, ElementsAre(testing::Key(footer)));
  EXPECT_THAT(virtualPage.Texts(), ElementsAre("Page 11"));
  FinishFormat(*formatter, true);
  EXPECT_THAT(log.errors, IsEmpty());
}

// A move that fails leaves the group that it fills open, and the entry ends with a warning.
TEST_F(HeaderSteps, AFailedMoveLeavesTheGroupThatItFillsOpen) {
  CPageInfo& page = PageWithFooterCandidate();
  ASSERT_EQ(page.m_footerstore.size(), 1u);
  const LS_OBJID paraId = page.m_footerstore.front().id;
  const auto layOut = [&](bool asFooter) { return LayOutFooter(page, paraId, asFooter); };
  ASSERT_THAT(layOut(true), ElementsAre("body: Body", "footer: Page"));
  const LS_OBJID body = page.m_bodygroup;
  const int32_t bodyOpens = L_GetOpenCount(body);
  const std::vector<TypedObjId> footer =
      StoreChildren(page.m_footergroup, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
  ASSERT_EQ(footer.size(), 1u);

  // Going back to the body, the footer's area group is gone when its move begins.
  const LogCapture log;
  const OnRecord failure("CDocFormatter::MoveObject : Start", [&] { L_LGDeleteLGroup(footer.front().id); });
  layOut(false);
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Unable to put a HeaderFooter")));
  EXPECT_EQ(L_GetOpenCount(body), bodyOpens + 1);
}

// A page counts as numbered from its first field on: a later paragraph that fails leaves it so.
TEST_F(HeaderSteps, APageIsNumberedFromItsFirstFieldAlsoWhenALaterOneFails) {
  PageBuilder input;
  input.Label({5800, 720}, "Page 11");
  input.Text({1440, 1440, 10800, 13000}, "Body");
  input.Label({5800, 14800}, "Page 11");
  document.Add(input);
  ReadPages();
  CPageInfo& page = *formatter->PagesInOrder().front();
  FindPossibleHeaderFooters(page);
  page.m_pagestate &= ~L_PS_NEW_PAGE;  // a page formatted before
  ASSERT_EQ(page.m_headerstore.size(), 1u);
  ASSERT_EQ(page.m_footerstore.size(), 1u);
  HFPageEntry entry{.pageId = page.m_pageheaderId, .pageInDoc = page.m_pageNumber};
  for (const DFParaInfo* para : {&page.m_headerstore.front(), &page.m_footerstore.front()}) {
    entry.paraIds.PushBack(para->id);
    entry.numSet.insert({.value = 11, .start = para->range.low, .end = para->range.low + 1});
  }
  ASSERT_EQ(L_LPDeleteLPara(page.m_footerstore.front().id), RECERR::Ok);

  std::set<LS_OBJID> numberedPages;
  const LogCapture log;
  EXPECT_THROW(ApplyPageNumberFieldCodes(DFReporter(kDFFormatterSource), entry, page, numberedPages), RECERR);
  EXPECT_THAT(numberedPages, ElementsAre(page.m_pageheaderId));
  FinishFormat(*formatter, false);
}

// Pages of body text over "Page 11" to "Page 14", with their candidates found; the second page is read-only.
CPageInfo& HeaderSteps::ReadOnlySecondPage() {
  for (int number = 11; number <= 14; ++number) {
    PageBuilder page;
    page.Text({1440, 1440, 10800, 13000}, "Body");
    page.Label({5800, 14800}, StrFormat("Page %d", number));
    document.Add(page);
  }
  ReadPages();
  for (CPageInfo* page : formatter->PagesInOrder()) FindPossibleHeaderFooters(*page);
  CPageInfo& readOnly = *formatter->PagesInOrder()[1];
  readOnly.m_pagestate |= L_PS_READ_ONLY_PAGE;
  return readOnly;
}

TEST_F(HeaderSteps, AReadOnlyPageGetsItsHeldCandidatesBackOnce) {
  CPageInfo& readOnly = ReadOnlySecondPage();
  ASSERT_EQ(readOnly.m_footerstore.size(), 1u);
  const DFParaInfo candidate = readOnly.m_footerstore.front();
  ASSERT_FALSE(IsHeaderFooterGroupType(candidate.original));
  const FormattedPage virtualPage(formatter->m_virtualPageId);

  // Detection sees no candidate of that page but may take the number from its paragraphs to repair a relation. The
  // second pass is that of a page marked again without a reload, as a page that a move renumbers is.
  const LogCapture log;
  for (const int pass : {1, 2}) {
    readOnly.m_force_to_format |= DFM_HeaderFooter;
    FormatHeaderFooter(*formatter);
    EXPECT_EQ(readOnly.m_footerstore.size(), 1u) << pass;
    ASSERT_FALSE(readOnly.m_footerstore.empty());
    EXPECT_EQ(readOnly.m_footerstore.front().Key(), candidate.Key());
    EXPECT_EQ(readOnly.m_footerstore.front().original, candidate.original);
    EXPECT_FALSE(formatter->m_logDoc->GetPageDocFooterId(readOnly.m_pageheaderId)) << pass;
    EXPECT_TRUE(formatter->m_logDoc->GetPageDocFooterId(formatter->PagesInOrder()[3]->m_pageheaderId));
    EXPECT_THAT(virtualPage.Texts(), ElementsAre("Page 14"));
  }
  EXPECT_THAT(log.errors, IsEmpty());
  FinishFormat(*formatter, true);
}

TEST_F(HeaderSteps, AStopDuringDetectionDropsTheHeldCandidates) {
  CPageInfo& readOnly = ReadOnlySecondPage();
  ASSERT_EQ(readOnly.m_footerstore.size(), 1u);
  // The pass's own start is let through; detection's first step asks to stop.
  int calls = 0;
  formatter->m_progress.context = &calls;
  formatter->m_progress.callback = [](int, void* context) { return int(++*static_cast<int*>(context) > 1); };
  const PageLayerIds virtualPage = LayersOf(FormattedPage(formatter->m_virtualPageId));
  const std::pair opens{L_GetOpenCount(virtualPage.physical), L_GetOpenCount(virtualPage.logical)};
  EXPECT_THROW(FormatHeaderFooter(*formatter), RECERR);
  EXPECT_GT(calls, 1);
  EXPECT_THAT(readOnly.m_footerstore, IsEmpty());
  EXPECT_EQ(formatter->PagesInOrder()[0]->m_footerstore.size(), 1u);
  // The pass that ends on the stop does not close the virtual page.
  EXPECT_EQ(L_GetOpenCount(virtualPage.physical), opens.first + 1);
  EXPECT_EQ(L_GetOpenCount(virtualPage.logical), opens.second + 1);
}

TEST_F(HeaderSteps, TextAndTabStopsStayInPlaceWhenTheirAreaGrows) {
  for (const Refit refit : {Refit::Shift, Refit::Reflow}) {
    const FormattedPage page = AddPage("Name\tValue", kBody.TabWidth(3000));
    const _LS_TAB stop{3000, L_ALIGN_LEFT};
    _LS_PARAGRAPHFORMAT tabbed;
    tabbed.set = L_PF_LEFTINDENT | L_PF_TABS;
    tabbed.tabs = &stop;
    tabbed.numberOfTab = 1;
    L_LPSetParFormat(page.Paragraph("Name").id, tabbed);
    const from_store::Paragraph before = page.Paragraph("Name");
    ASSERT_EQ(before.tabs.size(), 1u);
    const FormattedBlock area = page.Areas().front();
    const int64_t nodesBefore = LiveNodeCount();

    QPRZ_Shape shape({area.box.left - 720, area.box.top, area.box.right + 3000, area.box.bottom});
    ReshapeArea(area.id, shape, {.refit = refit});
    const from_store::Paragraph after = page.Paragraph("Name");
    EXPECT_EQ(page.Areas().front().box, shape.GetBoundRectangle());
    EXPECT_EQ(after.text, before.text);
    EXPECT_NEAR(after.format.leftIndent + after.format.firstLineIndent, before.format.leftIndent + 720, 40);
    ASSERT_EQ(after.tabs.size(), 1u);
    EXPECT_EQ(after.tabs[0].position, before.tabs[0].position + 720);
    EXPECT_EQ(LiveNodeCount(), nodesBefore);
  }
}

TEST_F(HeaderSteps, AReflowKeepsTheStopsThatItFindsWhenTheOriginalHasTheTabBitAndNoStop) {
  const FormattedPage page = AddPage("X Apples and pears");
  const LS_OBJID para = page.Paragraph("X").id;
  // With a bullet in front, the rebuilt line gets a stop where the text behind the bullet starts.
  _LS_COUNTRANGE region;
  L_LPGetTextRegion(para, &region);
  const _LS_LETTER* letters = nullptr;
  L_LPGetLetters(para, &letters, {0, 1});
  _LS_LETTER bullet = letters[0];
  bullet.makeUp |= L_MU_BULLET;
  L_PPGModifyLetters(LayersOf(page).physical, region.low, &bullet, 1);
  _LS_PARAGRAPHFORMAT noStops;
  noStops.set = L_PF_LEFTINDENT | L_PF_TABS;
  noStops.numberOfTab = 0;
  L_LPSetParFormat(para, noStops);

  const FormattedBlock area = page.Areas().front();
  QPRZ_Shape shape({area.box.left - 720, area.box.top, area.box.right + 3000, area.box.bottom});
  ReshapeArea(area.id, shape, {.refit = Refit::Reflow});
  const from_store::Paragraph after = page.Paragraph("X");
  EXPECT_TRUE(after.format.set & L_PF_TABS);
  EXPECT_EQ(after.tabs.size(), 1u);
}

TEST_F(HeaderSteps, AreasGrowOnlyWhereNoOtherIsInTheWay) {
  const LS_OBJID logicalPage = AddPage("Text").LogicalPage();
  const LS_OBJID left = L_LPGAddLArea(logicalPage);
  const LS_OBJID right = L_LPGAddLArea(logicalPage);
  AreaRectMap areas{{{200, 200, 400, 300}, left}, {{600, 200, 800, 300}, right}};
  EXPECT_TRUE(GrowAreasToBounds(areas, {100, 100, 900, 400}, false));
  EXPECT_EQ(from_store::BoxOf(left), (tagRECT{100, 100, 400, 400}));
  EXPECT_EQ(from_store::BoxOf(right), (tagRECT{600, 100, 900, 400}));
  EXPECT_FALSE(GrowAreasToBounds(areas, {100, 100, 900, 400}, false));

  // Below the bounds, kept from growing up by the area above, it could only grow sideways and out of the bounds.
  const LS_OBJID below = L_LPGAddLArea(logicalPage);
  L_LASetShape(below, NupaShape(tagRECT{200, 500, 400, 600}).ToStore());
  AreaRectMap stacked{{{300, 200, 350, 250}, left}, {{200, 500, 400, 600}, below}};
  GrowAreasToBounds(stacked, {100, 100, 900, 400}, false);
  EXPECT_EQ(from_store::BoxOf(below), (tagRECT{200, 500, 400, 600}));
}

}  // namespace
