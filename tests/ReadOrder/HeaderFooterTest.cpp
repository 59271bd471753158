/*
 * Checks how lines at the top and bottom of a page are recognised as header or footer. Lines are
 * split into cells at their tabs, the cells yield counts of tokens, alignments and gaps, and these
 * lead to a score and a penalty for the group above and the group below the body.
 * DetectHeaderFooter acts on the verdicts: it marks the nodes, orders them in the frame and
 * records them in rod. The tests lay out letters one by one, since the results depend on exact
 * positions.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ReadOrder/tables/AnalyseHeaderFooterCandidates.h"
#include "ReadOrder/tables/DetectHeaderFooter.h"

namespace {

class PageHeaderFooter : public DetectorFixture {
 protected:
  static constexpr int32_t kLetterWidth = 100;
  static constexpr tagRECT kBody{1000, 3000, 9000, 12000};

  // One line; after a tab the text goes on at the next stop.
  Ref<NupaLArea> Line(const std::string& name, tagPOINT start, std::u16string_view text,
                      const std::vector<int32_t>& stops = {}) {
    const int count = static_cast<int>(text.size());
    const tagRECT box{start.x, start.y, start.x + count * kLetterWidth, start.y + 200};
    const auto area = page.Text(name, box);
    const auto line = page.AddLine(*area, box, count);
    int32_t x = start.x;
    for (int index = 0; index < count; ++index) {
      _LS_LETTER& letter = line->m_letters[index];
      letter.charCode = text[index];
      letter.l = x;
      letter.r = x += kLetterWidth;
      if (text[index] == u'\t') line->m_tabs.push_back({x = stops.at(line->m_tabs.size())});
    }
    // The jumps at the tabs make the line wider than the count of its letters says, so both shapes
    // are set again from the final position.
    area->m_shape = line->m_shape = NupaShape(tagRECT{box.left, box.top, x, box.bottom});
    return area;
  }

  // The body is part of the frame in every call, so a group is judged by its position relative to
  // kBody. An empty list stands for a group that does not exist.
  HeaderFooterVerdicts Analyse(const NodeList& top, const NodeList& bottom) {
    const auto body = page.Lines("body", kBody, 30);
    const auto frame = page.Frame({body});
    frame->AddFrames(top);
    frame->AddFrames(bottom);
    return AnalyseHeaderFooterCandidates(rod, *frame, {top, {body}, bottom});
  }
};

// The cells run from 1000 to 2500, 4350 to 5650 and 8800 to 9000. The middle one has its centre at
// 5000, like the body. Gaps are measured from the last letter and not from the end of the tab:
// 4350 - 2500 = 1850, and 3150 before the number.
TEST_F(PageHeaderFooter, TabsPartALineIntoCells) {
  const auto area = Line("line", {1000, 500}, u"http://ab.co/cd\tAnnual report\t12", {4350, 8800});

  const LineCellStatistics cells = CollectLineCellStatistics(area->m_list, kBody);

  EXPECT_EQ(cells.cells, 3);
  EXPECT_EQ(cells.leftAligned, 1);
  EXPECT_EQ(cells.centred, 1);
  EXPECT_EQ(cells.rightAligned, 1);
  EXPECT_EQ(cells.urlTokens, 1);
  EXPECT_EQ(cells.numberTokens, 1);
  EXPECT_EQ(cells.wholeCellTokens, 2);
  EXPECT_EQ(cells.smallestCellGap, 1850);
  EXPECT_EQ(cells.wideNumberGaps, 1);
  EXPECT_EQ(cells.mostTabStops, 2u);
}

TEST_F(PageHeaderFooter, PageNumberScores) {
  // Either side: clear of the body 10, a whole-cell token in every cell 20, one line 10, tiny 20 + 20 + 10, flush
  // right 5. The header adds 10 for its number; the footer 10 for that, 10 for a token per cell, 20 for the cell's
  // place and 30 for the gap.
  const auto verdicts = Analyse({Line("top", {8800, 1000}, u"12")}, {Line("bottom", {8800, 14000}, u"12")});
  // The shared points add up to 95, so the header gets 95 + 10 = 105 and the footer 95 + 70 = 165.
  EXPECT_EQ(verdicts.top, (HeaderFooterVerdict{105, 0, true, false}));
  EXPECT_EQ(verdicts.bottom, (HeaderFooterVerdict{165, 0, true, false}));
}

// A rule line frees the group from a penalty when it lies below the text, at 1300, and so between
// text and body; one above the text, at 900, does not. "low" starts at 3000, level with the top of
// the body.
TEST_F(PageHeaderFooter, PenaltiesOfTheTopGroup) {
  const auto rule = [&](int32_t y) { return page.RuleLine("rule", {1000, y, 9000, y + 10}); };
  const std::pair<NodeList, int32_t> cases[] = {
      {{}, HeaderFooterVerdict::kNoGroup},
      {{Line("title", {4750, 1000}, u"Title")}, 30},
      {{Line("low", {1000, 3000}, u"Low")}, 100},
      {{Line("closed", {1000, 1000}, u"Closed"), rule(1300)}, 0},
      {{rule(900), Line("opened", {1000, 1000}, u"Opened")}, 100},
      {{page.Lines("long", {1000, 1000, 9000, 2000}, 5)}, 40},
      {{page.Picture("logo", {1000, 1000, 2000, 2000})}, 100},
  };
  for (const auto& [top, penalty] : cases) EXPECT_EQ(Analyse(top, {}).top.penalty, penalty) << page.OutlineOf(top);
}

TEST_F(PageHeaderFooter, PageNumberBecomesAMarkedBandAndATitleDoesNot) {
  const auto number = Line("number", {8800, 14000}, u"12");
  const auto frame = MainFrame({page.Band({page.Column({number})}), page.Lines("body", kBody, 30),
                                Line("title", {3500, 2700}, u"The title of this long chapter")});

  DetectHeaderFooter(rod, frame);

  EXPECT_EQ(page.Outline(), "Main(title body Band(Column(number)))");
  EXPECT_TRUE(rod.m_headerNodes.empty());
  // The footer list holds the whole band and not the area with the number; the sign is set on
  // both.
  EXPECT_EQ(rod.m_footerNodes, NodeList{frame->m_list.back()});
  EXPECT_TRUE(number->m_sign & frame->m_list.back()->m_sign & SGN_HeaderORFooter);
}

// The same line gets 105 points as a header when there is a body below it.
TEST_F(PageHeaderFooter, OnlyChildIsNeverAHeader) {
  DetectHeaderFooter(rod, MainFrame({Line("number", {8800, 1000}, u"12")}));
  EXPECT_EQ(page.Outline(), "Main(number)");
}

// Runs over the same frame take turns: the first finds the area, the second clears it and the
// third finds it again. The area with the numbers lies beside the frame and not in it.
TEST_F(PageHeaderFooter, KeepsTheLineNumberAreaOnlyOnTheFirstRunOverItsFrame) {
  const auto numbers = page.Text("numbers", {500, 3000, 900, 12000});
  numbers->m_areaType = LAT_LineNumbers;
  const auto body = page.Frame({page.Lines("body", kBody, 30)});
  body->m_frameTypeFlags |= LFT_LineNumbered;
  MainFrame({numbers, body});

  DetectHeaderFooter(rod, body);
  EXPECT_EQ(rod.m_lineNumberArea, numbers);
  DetectHeaderFooter(rod, body);
  EXPECT_FALSE(rod.m_lineNumberArea);
  DetectHeaderFooter(rod, body);
  EXPECT_EQ(rod.m_lineNumberArea, numbers);
}

}  // namespace
