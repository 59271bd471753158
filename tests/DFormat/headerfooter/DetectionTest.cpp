// Header/footer detection over hand-made candidates.
#include <gmock/gmock.h>

#include "DFormat/core/DFProgress.h"
#include "DFormat/headerfooter/detect/ComputeHeaderFooters.h"
#include "DFormat/headerfooter/detect/TextElementLines.h"
#include "dorvu/Store.h"
#include "morvat/Formatter.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;
using Range = _LS_COUNTRANGE;

constexpr int32_t kLetterWidth = 100;
constexpr int32_t kLetterHeight = 200;
constexpr int32_t kLinePitch = 300;
constexpr tagPOINT kHeaderStart{1400, 700};
constexpr tagPOINT kFooterStart{1400, 14400};

class Detection : public testing::Test {
 protected:
  ~Detection() override {
    EXPECT_THAT(m_log.errors, IsEmpty());
    L_CloseDorvuStorage(m_storage);
  }

  CPageInfo& AddPage(const Texts& headers, const Texts& footers = {}) {
    const LS_OBJID id = m_pageIds.emplace_back(L_DDAddPage(m_document, u"page"));
    CPageInfo& page = m_pages.try_emplace(id, id).first->second;
    page.m_physicalPage = L_PGAddEmptyPhysicalPage(id);
    page.m_logicalPage = L_PGAddLogicalPage(id);
    page.m_pageNumber = static_cast<int32_t>(m_pageIds.size());
    page.m_pagesize = page.m_idealpagesize = {12000, 16000};
    page.m_margin = {1400, 1400, 1400, 1400};
    page.m_force_to_format = DFM_HeaderFooter;
    for (const bool isHeader : {true, false}) {
      // The body's rows set the page's usual gap, which is smaller than that between the candidates.
      if (!isHeader) Write(page, "rows|of|body|text|go|here", {1400, 7000});
      tagPOINT at = isHeader ? kHeaderStart : kFooterStart;
      for (const std::string& text : isHeader ? headers : footers) {
        at.y = GetCandidateStore(page, isHeader).PushBack(Write(page, text, at))->physicalRect.bottom + kLinePitch;
      }
    }
    return page;
  }

  // A stored paragraph without text lines; "|" and "\n" end a row.
  static DFParaInfo& Write(CPageInfo& page, const std::string& text, tagPOINT topLeft) {
    DFParaInfo para;
    para.id = L_LAAddLPara(L_LPGAddLArea(page.m_logicalPage));
    para.original = L_GT_BODY;
    para.text = Utf8toUtf16(text);
    para.rowNumber = 1;
    para.lineHeight = kLetterHeight;
    para.physicalRect = kAbsentBox;
    L_PPGGetNumberOfLetters(page.m_physicalPage, &para.range.low);
    para.range.high = para.range.low + static_cast<int32_t>(para.text.size());
    tagPOINT at = topLeft;
    for (const char16_t code : para.text) {
      _LS_LETTER letter;
      letter.charCode = code;
      // A paragraph's end shows no box, as an edit can leave it.
      if (code != u'\r') letter.SetRect({at.x, at.y, at.x + kLetterWidth, at.y + kLetterHeight});
      at.x += kLetterWidth;
      if (code == u'|' || code == u'\n') {
        letter.makeUp = L_MU_ENDOFLINE;
        at = {topLeft.x, at.y + kLinePitch};
        ++para.rowNumber;
      }
      L_PPGAddLetters(page.m_physicalPage, &letter, 1);
      if (code != u'\r') para.physicalRect = Union(para.physicalRect, letter.Rect());
    }
    para.logicalRect = para.physicalRect;
    L_LPSetTextRegion(para.id, para.range);
    return *page.m_tempparas.PushBack(para);
  }

  // For each entry: "H" or "F", then each page with its numbers, then how many paragraphs the first page gives.
  Texts Detect(DFProgress* progress = nullptr, const std::set<LS_OBJID>& alsoCompared = {}) {
    m_list.clear();
    m_splits.clear();
    EXPECT_EQ(ComputeHeaderFooters(m_pageIds, m_pages, m_list, m_splits, progress, alsoCompared), RECERR::Ok);
    Texts entries;
    for (const HFListEntry& entry : m_list) {
      std::string line = entry.isHeader ? "H" : "F";
      for (const HFPageEntry& page : entry.pages) {
        line += StrFormat(" %d", page.pageInDoc);
        for (const HFPageNumber& number : page.numSet) {
          if (number.fromHeader == entry.isHeader) line += StrFormat("=%d", number.value);
        }
      }
      entries.push_back(line + StrFormat(" x%d", entry.pages.begin()->paraIds.size()));
    }
    return entries;
  }

  LogCapture m_log;
  const LS_OBJID m_storage = L_NewDorvuStorage();
  const LS_OBJID m_document = L_SAddNewLogicalDocument(m_storage);
  std::vector<LS_OBJID> m_pageIds;
  PageInfoMap m_pages;
  HFSplitList m_splits;
  HFList m_list;  // what the last detection found
};

class BothComputations : public Detection, public testing::WithParamInterface<bool> {
  const ScopedSetting m_computation{"Formatter.df.headerFooter.newComp", GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Detection, BothComputations, testing::Bool());

const Texts kTopics = {"Wharves and piers", "Income from mooring", "A visit by the minister",
                       "Fog at sea",        "Dredging goes on",    "New lights ordered"};

TEST_P(BothComputations, FindTheRepeatedLinesAndTheNumberButNotTheYear) {
  for (int i = 0; i < 4; ++i) AddPage({"Harbour report", kTopics[i]}, {StrFormat("Issue 2003, page %d", 11 + i)});
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 4 x1", "F 1=11 2=12 3=13 4=14 x1"));
  EXPECT_EQ(m_pages.at(m_pageIds[1]).m_footerstore.front().text, u"Issue 2003, page 12");
}

TEST_P(BothComputations, TolerateAMisreadLetter) {
  for (const char* title :
       {"Report of the harbour board", "Report of the harbonr board", "Report of the harbour board"}) {
    AddPage({title});
  }
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 x1"));
}

TEST_P(BothComputations, TellOddPagesFromEvenOnes) {
  for (int i = 0; i < 6; ++i) AddPage({i % 2 == 0 ? "Harbour report" : "Winter storms"});
  EXPECT_THAT(Detect(), ElementsAre("H 1 3 5 x1", "H 2 4 6 x1"));
}

TEST_P(BothComputations, FindNothingInDifferentTextsOrOnUnmarkedPages) {
  for (const std::string& topic : kTopics) AddPage({topic});
  for (int i = 0; i < 3; ++i) AddPage({"Harbour report"}).m_force_to_format = 0;
  EXPECT_THAT(Detect(), IsEmpty());
  // Unless they are to be compared all the same.
  const std::set<LS_OBJID> unmarked(m_pageIds.end() - 3, m_pageIds.end());
  EXPECT_THAT(Detect(nullptr, unmarked), ElementsAre("H 7 8 9 x1"));
}

// Two lines of a footer side by side, the right one set a little higher, neither read before the other: a page's list
// of candidates takes them in the order of its store. A page read again holds its footer in the order of the page, one
// that kept what the candidate search filed holds it from the page's edge inwards, as the middle page does here.
TEST_P(BothComputations, FindAFooterOfLinesSideBySideWhateverOrderTheirPagesHoldThemIn) {
  for (int i = 0; i < 3; ++i) {
    CPageInfo& page = AddPage({});
    const DFParaInfo printer = Write(page, "Printed at Leipzig", {1400, 14400});
    const DFParaInfo seller = Write(page, "by Weigel and Schneider", {6000, 14350});
    const DFParaInfo imprint = Write(page, "Frankfurt and Leipzig", {3000, 14700});
    const std::vector<DFParaInfo> order =
        i == 1 ? std::vector{imprint, printer, seller} : std::vector{seller, printer, imprint};
    for (const DFParaInfo& para : order) page.m_footerstore.PushBack(para);
  }
  EXPECT_THAT(Detect(), ElementsAre("F 1 2 3 x3"));
}

// A running footer of two lines, and beside its second line, a little higher, a line that repeats too. Detection takes
// the two lines apart: the first stays where its paragraph stood and the second follows all candidates, and the line
// beside it, read neither before nor after the second, keeps the order that they start in. The first and the last
// page hold what the candidate search files, as on a first run, and the middle one the paragraphs in another order, as
// a page read again may: all three find the footer in the order of a first run.
TEST_P(BothComputations, FindTheLinesOfAFooterBehindALineBesideThemAsAFirstRunDoes) {
  for (int i = 0; i < 3; ++i) {
    CPageInfo& page = AddPage({});
    const DFParaInfo note = Write(page, "Plates by Schmidt|engraved in copper", {1400, 14400});
    const DFParaInfo imprint = Write(page, "Leipzig 1784", {6000, 14650});
    const std::vector<DFParaInfo> order = i == 1 ? std::vector{imprint, note} : std::vector{note, imprint};
    for (const DFParaInfo& para : order) page.m_footerstore.PushBack(para);
  }
  ASSERT_THAT(Detect(), ElementsAre("F 1 2 3 x3"));
  for (const HFPageEntry& page : m_list.begin()->pages) {
    Texts texts;
    for (const LS_OBJID paraId : page.paraIds)
      texts.push_back(Utf8Str(FindWholePara(m_pages.at(page.pageId).m_tempparas, paraId)->text));
    EXPECT_THAT(texts, ElementsAre("Plates by Schmidt|engraved in copper", "Leipzig 1784",
                                   "Plates by Schmidt|engraved in copper"));
  }
}

TEST_F(Detection, NumbersOfDifferentLengthsAreOneToken) {
  for (int number = 8; number <= 11; ++number) AddPage({}, {StrFormat("- %d -", number)});
  EXPECT_THAT(Detect(), ElementsAre("F 1=8 2=9 3=10 4=11 x1"));
}

TEST_F(Detection, DatesAndHugeNumbersAreNoPageNumbers) {
  // The second would be 1, 2, 3 in 32 bits.
  for (int i = 1; i <= 3; ++i)
    AddPage({StrFormat("March %d, 2003", 10 + i)}, {StrFormat("%d", (int64_t{1} << 32) + i)});
  EXPECT_THAT(Detect(), IsEmpty());
}

TEST_F(Detection, TheFilterRejectsAppendices) {
  for (int i = 0; i < 3; ++i) AddPage({"APPENDIX on tides"});
  EXPECT_THAT(Detect(), IsEmpty());
  const ScopedSetting exactCase("Formatter.df.headerFooter.filterCaseSensitive", true);
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 x1"));
}

TEST_F(Detection, APageWithoutCandidatesIsRepairedFromItsParagraphs) {
  for (int i = 0; i < 5; ++i) AddPage({"Harbour report"});
  CPageInfo& middle = m_pages.at(m_pageIds[2]);
  middle.m_headerstore.clear();
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 4 5 x1"));
  EXPECT_EQ(middle.m_headerstore.size(), 1u);
}

TEST_F(Detection, ALineThatOnlyTwoPagesShareStaysOutOfTheHeader) {
  for (int i = 0; i < 6; ++i) AddPage({"Harbour report", kTopics[std::max(i, 1)]});
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 4 5 6 x1"));
}

TEST_F(Detection, ALineThatMovesOnItsOwnEndsTheHeader) {
  for (int i = 0; i < 2; ++i) {
    CPageInfo& page = AddPage({"Harbour report"});
    page.m_headerstore.PushBack(Write(page, "Continued", {1400 + 3000 * i, 1200}));
  }
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 x1"));
}

TEST_F(Detection, RepeatedTextThatRunsOnIntoTheBodyIsEvicted) {
  for (int i = 0; i < 4; ++i) {
    CPageInfo& page = AddPage({});
    page.m_headerstore.PushBack(Write(page, "Dear member", {1400, 3000}));
    page.m_headerstore.PushBack(Write(page, kTopics[i], {1400, 3250}));
  }
  EXPECT_THAT(Detect(), IsEmpty());
}

TEST_F(Detection, ASecondNumberingOnFewPagesIsLeftOutInTheSecondPass) {
  for (int i = 1; i <= 8; ++i)
    AddPage(i <= 2 ? Texts{StrFormat("Table %d", 40 + i)} : Texts{}, {StrFormat("Page %d", i)});
  EXPECT_THAT(Detect(), ElementsAre("F 1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 x1"));
}

TEST_F(Detection, PagesWithTooManyCandidatesToTryAreNoPair) {
  // In the pairwise comparison, two pages with so many candidates give more ways to leave some out than can be tried.
  const ScopedSetting pairwise("Formatter.df.headerFooter.newComp", false);
  const Texts lines(11, "Harbour report");
  for (int i = 0; i < 3; ++i) AddPage(lines);
  EXPECT_THAT(Detect(), IsEmpty());
  for (auto& [id, page] : m_pages) page.m_headerstore.Erase(page.m_headerstore.begin());
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 x4"));  // a line and at most three more around it
}

TEST_F(Detection, AParagraphIsSplitWhereItsLinesStopRepeating) {
  for (int i = 0; i < 3; ++i) AddPage({}, {kTopics[i] + StrFormat("|Harbour board|Page %d", 5 + i)});
  // Both parts of the split footer paragraph keep its id, and each is named.
  EXPECT_THAT(Detect(), ElementsAre("F 1=5 2=6 3=7 x2"));
  ASSERT_EQ(m_splits.size(), 3u);
  const HFSplitRecord& split = m_splits.front();
  EXPECT_FALSE(split.isHeader);
  EXPECT_EQ(split.newPara.text, u"Wharves and piers|");
  EXPECT_EQ(split.hfPara.text, u"Harbour board|Page 5");
  // The body was written before the footer, so the footer is the page's last paragraph and its lines' ranges are
  // page positions past the body's letters.
  const DFParaInfo& footer = split.pageInfo->m_tempparas.back();
  EXPECT_EQ(split.hfPara.Key(), footer.Key());
  const int32_t first = footer.range.low;
  EXPECT_THAT(split.hfRanges, ElementsAre(Range{first + 18, first + 32}, Range{first + 32, first + 38}));
  EXPECT_EQ(split.hfPara.physicalRect.top, kFooterStart.y + kLinePitch);
}

// An edit can leave a paragraph's end on a line of its own with no box, and such a line has the rectangle (0, 0, 0, 0).
// Standing at the top of the page, it would join the header there, and the paragraph would be split to give the header
// its end alone, its text moved to a copy. It stands with the line before it, in the body.
TEST_F(Detection, AParagraphEndThatShowsNoBoxStaysWithItsParagraph) {
  for (int i = 0; i < 3; ++i) AddPage({"Harbour report", kTopics[i] + "|the board met on the pier|\r"});
  EXPECT_THAT(Detect(), ElementsAre("H 1 2 3 x1"));
  for (const HFSplitRecord& split : m_splits) EXPECT_FALSE(split.hfPara.id) << Utf8Str(split.newPara.text);
}

TEST_F(Detection, AStopIsPassedOnAndLeavesNoDigitMasked) {
  for (int i = 1; i <= 3; ++i) AddPage({}, {StrFormat("Page %d", i)});
  DFProgress progress;
  progress.stop = true;
  EXPECT_THROW(Detect(&progress), RECERR);
  EXPECT_EQ(m_pages.at(m_pageIds[0]).m_footerstore.front().text, u"Page 1");
}

TEST_F(Detection, TextLinesInTheStoreAreRebuiltToMatchTheRows) {
  // Ranges are counted from the paragraph's first letter here and moved to page positions, which is what the
  // store's text lines hold: the page's body comes before the paragraph.
  constexpr Range kCheckBox{6, 7};  // any other range is a text line
  const struct {
    const char* text;
    std::vector<Range> before, after;
    size_t rows;
  } cases[] = {
      {"ab\ncd", {}, {{0, 3}, {3, 5}}, 2},
      {"ab|cd", {{0, 5}}, {{0, 3}, {3, 5}}, 2},
      {"ab\ncd", {{0, 5}}, {{0, 2}, {3, 5}}, 1},
      {"abcde", {{0, 2}, {2, 5}}, {{0, 5}}, 1},
      {"ab|cd|ef", {{0, 3}, {3, 8}}, {{0, 3}, {3, 6}, {6, 8}}, 3},
      {"ab|cdeXfg", {{0, 6}, kCheckBox, {7, 9}}, {{0, 3}, {3, 6}, kCheckBox, {7, 9}}, 2},
      {"ab|cdeXfg|hi", {{0, 6}, kCheckBox, {7, 12}}, {{0, 3}, {3, 6}, kCheckBox, {7, 10}, {10, 12}}, 3},
      // A first line that holds no letter is gathered from the paragraph's start to its end.
      {"abcde", {{0, 0}}, {{0, 5}}, 1},
  };
  for (const auto& [text, before, after, rows] : cases) {
    const DFParaInfo& written = Write(AddPage({}), text, kHeaderStart);
    const LS_OBJID para = written.id;
    const auto onPage = [first = written.range.low](Range range) {
      return Range{first + range.low, first + range.high};
    };
    for (const Range& range : before) {
      range == kCheckBox ? L_LCBSetRange(L_LPAddLCheckBox(para), onPage(range))
                         : L_LTLSetRange(L_LPAddLTextLine(para), onPage(range));
    }
    std::vector<Range> expected;
    for (const Range& range : after) expected.push_back(onPage(range));
    RegenerateTextLines(para);
    const std::vector<TextElementLine> lines = CollectTextElementsToLines(para);
    std::vector<Range> ranges;
    for (const TextElementLine& line : lines) {
      for (const TypedObjId& element : line.elements) ranges.push_back(GetTextElementRectAndRange(element).range);
    }
    EXPECT_EQ(ranges, expected) << text;
    EXPECT_EQ(lines.size(), rows) << text;
  }
}

TEST_F(Detection, ATextLineBeforeAFormElementIsMadeAgain) {
  // The check box ends the line that the first text line holds alone; that line is still replaced, the check box and
  // the line after it are kept.
  const DFParaInfo& written = Write(AddPage({}), "abcXde", kHeaderStart);
  const int32_t first = written.range.low;
  const LS_OBJID before = L_LPAddLTextLine(written.id);
  L_LTLSetRange(before, {first, first + 3});
  const LS_OBJID checkBox = L_LPAddLCheckBox(written.id);
  L_LCBSetRange(checkBox, {first + 3, first + 4});
  const LS_OBJID after = L_LPAddLTextLine(written.id);
  L_LTLSetRange(after, {first + 4, first + 6});
  RegenerateTextLines(written.id);
  const std::vector<TextElementLine> lines = CollectTextElementsToLines(written.id);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<TypedObjId>& elements = lines.front().elements;
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_NE(elements[0].id, before);
  EXPECT_EQ(GetTextElementRectAndRange(elements[0]).range, (Range{first, first + 3}));
  EXPECT_EQ(elements[1].id, checkBox);
  EXPECT_EQ(elements[2].id, after);
}

}  // namespace
