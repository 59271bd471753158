// The comparisons and list operations that header/footer detection is built from.
#include <gmock/gmock.h>

#include "DFormat/headerfooter/detect/CTextSimilarity.h"
#include "DFormat/headerfooter/detect/GroupRelations.h"
#include "DFormat/headerfooter/detect/HFSimState.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/ParaGroups.h"
#include "DFormat/headerfooter/detect/RemoveSingleHFs.h"
#include "DFormat/headerfooter/detect/SortByPosition.h"

namespace {

using testing::ElementsAre;
using PageLists = std::vector<std::vector<int32_t>>;

constexpr _LS_SIZE kPage{12000, 16000};

// The paragraph claims one row whatever line breaks its text holds, and its range starts at 0.
// Tests that need several rows or page positions set those fields themselves.
DFParaInfo Para(std::u16string text, const tagRECT& box) {
  DFParaInfo para;
  // The size is read before the text is moved away on the next line; in the other order the range
  // could come out empty.
  para.range = {0, static_cast<int32_t>(text.size())};
  para.text = std::move(text);
  para.physicalRect = box;
  para.rowNumber = 1;
  para.lineHeight = 200;
  return para;
}

TEST(HFTextSimilarity, AllowsEditsUpToHalfTheLength) {
  // The cases sit on both sides of the limit. One differing letter passes at six letters and fails
  // at five, while a differing digit needs a longer text: it fails at 21 characters and passes at
  // 22. In the last case the tab matches a space and the final line break costs nothing.
  const struct {
    std::u16string_view a, b;
    bool similar;
  } cases[] = {
      {u"", u"", true},
      {u"report", u"reporf", true},
      {u"ports", u"portz", false},
      {u"the 1 harbour reports", u"the 2 harbour reports", false},
      {u"the 1 harbour reported", u"the 2 harbour reported", true},
      {u"the harbour board of trade", u"the harbour board of tradesmen", false},
      {u"the harbour board", u"the harbor board", true},
      {u"a\tb\n", u"a b", true},
  };
  for (const auto& [a, b, similar] : cases) {
    EXPECT_EQ(CTextSimilarity(a, b, MapCharForSimilarity).Compute(), similar) << StrFormat("%S", a);
  }
}

// Bars that stand for a word of letters part two texts however alike they read otherwise; a bar that a page shows as
// a letter or a rule, or a word that the other text lacks, does not.
TEST(HFTextSimilarity, BarsOfARedactedWordStandForNoLetters) {
  const struct {
    std::u16string_view a, b;
    bool parted;
  } cases[] = {
      {u"Annual report || the harbour board", u"Annual report of the harbour board", true},
      {u"Annual report of the harbour board", u"Annual report\n|||||| the harbour board", true},
      {u"||| 12", u"Page 13", true},
      {u"Annual || report", u"Annual || report", false},    // a rule between words, on both pages
      {u"Chapter | One", u"Chapter I One", false},          // a single bar is a letter read so
      {u"Annual || report", u"Annual report", false},       // a word that the other lacks
      {u"Annual ||l report", u"Annual all report", false},  // bars and letters in one word
      {u"|| 12", u"-- 13", false},
  };
  for (const auto& [a, b, parted] : cases) {
    // Both orders are checked because the answer must not depend on which text holds the bars.
    EXPECT_EQ(HoldsBarsForLetters(a, b), parted) << StrFormat("%S / %S", a, b);
    EXPECT_EQ(HoldsBarsForLetters(b, a), parted) << StrFormat("%S / %S", b, a);
  }
  const DFParaInfo kept = Para(u"Annual report of the harbour board", {});
  const DFParaInfo redacted = Para(u"Annual report || the harbour board", {});
  DFParaRefs out1, out2;
  // The two texts differ in only two of 34 characters, so plain similarity accepts them. The
  // refusal by MatchGroupTexts below therefore comes from the bars and not from too many edits.
  EXPECT_TRUE(CTextSimilarity(kept.text, redacted.text, MapCharForSimilarity).Compute());
  EXPECT_FALSE(MatchGroupTexts({&kept, {}}, {&redacted, {}}, out1, out2));
}

TEST(HFTextSimilarity, GroupsAreTriedInEveryOrderUnlessTheyKeepTheirs) {
  const DFParaInfo title = Para(u"Title", {}), left = Para(u"harbour", {}), right = Para(u"minutes of May", {});
  const DFParaInfo empty = Para(u"\n", {});
  DFParaRefs out1, out2;
  // With the flag set on both groups, the paragraphs around the title pair up only in the order
  // given, so swapping left and right is enough to fail.
  EXPECT_FALSE(MatchGroupTexts({&title, {&left, &right}, true}, {&title, {&right, &left}, true}, out1, out2));
  // Without the flag the swapped neighbours are matched, and the paragraph that holds just a line
  // break is left out instead of needing a partner.
  EXPECT_TRUE(MatchGroupTexts({&title, {&left, &right, &empty}}, {&title, {&right, &left}}, out1, out2));
  EXPECT_THAT(out1, ElementsAre(&title, &left, &right));
  // The second group was given with right before left, yet its output follows the first group's
  // order, so entries at the same index are partners.
  EXPECT_EQ(out2, out1);
}

TEST(HFSimState, CountsErrorsAndNumberTokens) {
  const struct {
    // Each side gives its masked text first and then, where needed, the text before masking. A run
    // of U+FFFF is one number token whatever its length: two marks against one give no error and
    // one number, and so does a mark against a plain 7.
    HFSimSide a, b;
    bool succeeds;
    int32_t errors, numbers;
  } cases[] = {
      {{u"Page \uFFFF\uFFFF", u"Page 12"}, {u"Page \uFFFF", u"Page 7"}, true, 0, 1},
      {{u"Page \uFFFF", u"Page 7"}, {u"Page 7"}, true, 0, 1},
      {{u"Chapter 1"}, {u"Chapter\n 1"}, true, 0, 0},
      {{u"Annual report"}, {u"Anual report"}, true, 1, 0},
      {{u"Tides"}, {u"Tid"}, true, 2, 0},
      {{u"Tide5"}, {u"Tid"}, true, 1002, 0},
      {{u"Page 12"}, {u"Page 13"}, false, 3002, 0},
  };
  for (const auto& [a, b, succeeds, errors, numbers] : cases) {
    SCOPED_TRACE(StrFormat("%S", b.maskedText));
    // The counters add up inside the state, so each case needs a new one.
    HFSimState state;
    state.m_side1 = a;
    state.m_side2 = b;
    EXPECT_EQ(state.Compare().succeeded, succeeds);
    // What is left of the longer text is added after the comparison and before the counters are
    // read. "Tides" against "Tid" leaves two letters, 2 errors; with a digit among them, as in
    // "Tide5", the count is 1000 higher.
    state.AddRemaining();
    EXPECT_EQ(state.m_errCnt, errors);
    EXPECT_EQ(state.CheckNumberTokens(), numbers);
  }
}

TEST(HFPositions, ANumberIsPlacedWithinItsLine) {
  DFParaInfo para = Para(u"abcd\nefgh12ijk", {1000, 500, 2000, 900});
  // The second line is counted from its line break at 4 to the range's end at 14. The middle of 9
  // to 11 is 10, so x is 1000 + 1000 * 6 / 10 = 1600. The y is the middle of the whole box, for
  // either line.
  EXPECT_EQ(GetTextLineRange(para, 9, 11), (tagPOINT{1600, 700}));
  EXPECT_EQ(GetTextLineRange(para, 0, 2), (tagPOINT{1250, 700}));
  // The last line ends where the range says, not where the text does: it now runs from 4 to 1004,
  // and the same number lies 6 / 1000 of the width from the left.
  para.range.high = 1004;  // beyond its text
  EXPECT_EQ(GetTextLineRange(para, 9, 11), (tagPOINT{1006, 700}));
}

TEST(HFPositions, SmallBlocksMayLieALittleApartAndFootersCountFromTheBottom) {
  // Blocks 300 wide may be 330 apart but not 332, and blocks 400 wide may not be 330 apart.
  EXPECT_TRUE(IsOverlapped({0, 0, 300, 200}, {630, 0, 930, 200}));
  EXPECT_FALSE(IsOverlapped({0, 0, 300, 200}, {632, 0, 932, 200}));
  EXPECT_FALSE(IsOverlapped({0, 0, 400, 200}, {730, 0, 1130, 200}));
  // The order of the arguments matters: a second block that lies 300 above the first still counts
  // as overlapping, one that lies 300 below does not.
  EXPECT_TRUE(IsOverlapped({0, 400, 900, 500}, {0, 0, 900, 100}));
  EXPECT_FALSE(IsOverlapped({0, 0, 900, 100}, {0, 400, 900, 500}));

  const tagRECT block{1000, 15000, 7000, 15200};
  for (const bool isHeader : {true, false}) {
    // Block and page bottom both move down by 1000, so the distance from the bottom stays 800 and
    // the footer matches, while the distance from the top changes and the header does not.
    EXPECT_EQ(CheckPosition(block, kPage, Translated(block, 0, 1000), {12000, 17000}, isHeader), !isHeader);
  }
  EXPECT_FALSE(CheckPosition(block, kPage, Translated(block, 4000, 0), kPage, false));
}

TEST(HFGaps, TheMedianCountsTheGapsBetweenRowsAndWithinParagraphs) {
  CPageInfo page({1, 1, 1});
  uint32_t localId = 0;
  for (const tagRECT box : {tagRECT{0, 0, 9, 200}, {10, 0, 19, 200}, {0, 213, 9, 633}}) {
    DFParaInfo para = Para(u"text", box);
    para.id = {1, 1, ++localId};
    // Integer division gives one row for the boxes 200 high and two for the one 420 high.
    para.rowNumber = Height(box) / 200;
    page.m_tempparas.PushBack(para);
  }
  DF_HeaderFooter record(page.m_pageheaderId, 0, page);
  EXPECT_EQ(record.GetGapAfter(true, {1, 1, 2}), 13);
  EXPECT_EQ(record.GetGapAfter(true, {1, 1, 3}), 0);
  // The first two boxes share a row, so the 13 below them counts once. The third is 420 high with
  // two rows of 200, which leaves 10 a row. The median of 10 and 13 is 11 in integers.
  EXPECT_EQ(record.GetMedianGap(true), (10 + 13) / 2);
}

TEST(HFTrace, LongAndUnprintableTextsAreEscaped) {
  // A limit of 0 leaves the text uncut. U+0127 is still printed as it is, and from U+0128 on the
  // code is written in hex.
  EXPECT_EQ(EscapeText(u"\u0127\u0128\uFFFF\n", 0), u"\u01270x1280xffff\\n");
  EXPECT_EQ(EscapeText(u"harbour", 4), u"harb...(7)");
}

class HFEntries : public testing::Test {
 protected:
  static LS_OBJID PageId(int32_t number) { return {1, static_cast<uint16_t>(number), 1}; }

  static std::vector<LS_OBJID> AddPages(PageInfoMap& pages) {
    std::vector<LS_OBJID> ids;
    for (int32_t number = 1; number <= 9; ++number) {
      CPageInfo& page = pages.try_emplace(PageId(number), PageId(number)).first->second;
      page.m_pageNumber = number;
      page.m_pagesize = kPage;
      ids.push_back(PageId(number));
    }
    return ids;
  }

  // Odd pages have their block on the right, even ones on the left.
  static HFListEntry Entry(const std::vector<int32_t>& numbers) {
    HFListEntry entry;
    for (const int32_t number : numbers) {
      // An odd page's block runs from 10500 to 11000 on a page 12000 wide, which mirrors the even
      // page's block at 1000 to 1500.
      entry.pages.insert({{}, {}, PageId(number), Translated({1000, 700, 1500, 900}, number % 2 * 9500, 0), number});
    }
    return entry;
  }

  PageLists Pages() const {
    PageLists lists;
    for (const HFListEntry& entry : m_list) {
      lists.emplace_back();
      for (const HFPageEntry& page : entry.pages) lists.back().push_back(page.pageInDoc);
    }
    return lists;
  }

  PageInfoMap m_pages;
  // This must stay declared after m_pages: its initializer fills that map and hands it to the run,
  // and members are built in the order of their declaration.
  CHeaderFooterConsolidation m_run{AddPages(m_pages), m_pages, nullptr};
  HFList m_list;
};

TEST_F(HFEntries, AreInsertedInTheOrderOfTheirPages) {
  for (const auto& numbers : PageLists{{}, {2, 3}, {1, 2}, {1, 2, 3}}) m_list.Insert(Entry(numbers));
  // An entry that begins with all the pages of another comes before it, and the empty one is last,
  // which is the reverse of plain lexicographic order for such pairs.
  EXPECT_EQ(Pages(), (PageLists{{1, 2, 3}, {1, 2}, {2, 3}, {}}));
}

TEST_F(HFEntries, GatherThePagesThatTruePairsConnect) {
  // Pages are named from 1, while the records are indexed from 0.
  const auto relate = [&](int a, int b, bool alike) {
    AddRelation(m_run.m_relations[true], {m_run.m_records[a - 1], m_run.m_records[b - 1]}, alike);
  };
  relate(1, 3, true);
  relate(2, 4, true);
  // This pair, given with the later page first, joins the groups {1, 3} and {2, 4} into one.
  relate(4, 3, true);
  relate(4, 6, true);
  relate(6, 7, false);
  // A page paired with itself still gets an entry of its own, while page 7, known only from a pair
  // that is not alike, gets none.
  relate(8, 8, true);
  GroupRelations(m_run, m_list, true, {});
  EXPECT_EQ(Pages(), (PageLists{{1, 2, 3, 4, 6}, {8}}));
}

TEST_F(HFEntries, NameEachPartOfASplitParagraph) {
  // The parts share the paragraph's id: a header lists them in store order, a footer from the last, each time.
  DF_HeaderFooter& record = m_run.m_records.front();
  const LS_OBJID split{1, 1, 40}, other{1, 1, 50};
  for (const bool isHeader : {true, false}) {
    DFParaInfoMap& chosen = record.GetHeaderFooterStore(isHeader);
    for (const LS_OBJID id : {split, other, split}) {
      DFParaInfo para = Para(u"part", {1000, 700, 4000, 900});
      para.id = id;
      chosen.PushBack(para);
    }
    const HFPageEntry entry = MakePageEntry(record, isHeader);
    EXPECT_THAT(entry.paraIds, ElementsAre(split, other, split)) << isHeader;
    // The ids read the same in both directions, so this is what tells the orders apart: Find gives
    // the store's first part, which is at index 2 in the footer's reversed list.
    EXPECT_EQ(entry.paraIds.Find(split), isHeader ? entry.paraIds.begin() : std::next(entry.paraIds.begin(), 2));
  }
}

TEST_F(HFEntries, AreSplitByPosition) {
  m_list.Insert(Entry({1, 2, 3, 4, 5}));
  SortByPosition(m_run, m_list);
  EXPECT_EQ(Pages(), (PageLists{{1, 3, 5}, {2, 4}}));
}

TEST_F(HFEntries, MaskedPartsOfASplitParagraphGetTheirOwnTextsBack) {
  DF_HeaderFooter& record = m_run.m_records.front();
  DFParaInfo upper = Para(u"Annual report 7", {1000, 15000, 4000, 15200});
  DFParaInfo lower = Para(u"Page 7", {1000, 15300, 4000, 15500});
  // The lower part continues the upper one's 15 letters, so its range starts at 15 and not at the
  // 0 that Para sets.
  lower.range = {15, 21};
  // The parts of one split paragraph keep its id; the second id tells them apart.
  upper.id = lower.id = {1, 1, 40};
  upper.secondaryId = {1, 1, 41};
  lower.secondaryId = {1, 1, 42};
  DFParaInfoMap& footers = record.GetCandidateStore(false);
  footers.PushBack(upper);
  footers.PushBack(lower);
  record.validNumbers.emplace();
  // Numbers are placed by position in the range, not in a part's own text: 14 is the last letter
  // of the upper part, and 20 is 15 + 5, the digit of "Page 7".
  for (const int32_t start : {14, 20}) record.validNumbers->insert({.value = 7, .start = start, .end = start + 1});

  MaskValidNumbers(m_run, record);
  EXPECT_EQ(footers.front().text, u"Annual report \uFFFF");
  EXPECT_EQ(footers.back().text, u"Page \uFFFF");
  RestoreMaskedTexts(m_run, record);
  EXPECT_EQ(footers.front().text, upper.text);
  EXPECT_EQ(footers.back().text, lower.text);
}

TEST_F(HFEntries, OfOnePageGoAndTakeLoneNeighboursAlong) {
  // Each case gives the entries before and after. In the third, page 4 is also taken out of the
  // longer entry, and in the fourth, the entry around the lone page 2 stays whole.
  const std::pair<PageLists, PageLists> cases[] = {
      {{{4}, {5}}, {}},
      {{{2, 9}, {3}}, {}},
      {{{1, 4, 7}, {4}}, {{1, 7}}},
      {{{1, 3, 5}, {2}}, {{1, 3, 5}}},
  };
  for (const auto& [before, after] : cases) {
    m_list.clear();
    for (const auto& numbers : before) m_list.Insert(Entry(numbers));
    RemoveSingleHFs(m_run, m_list);
    EXPECT_EQ(Pages(), after);
  }
}

}  // namespace
