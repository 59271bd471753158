/*
 * Checks small helpers that slice, split, join, score and tidy the tree of bands, columns and
 * frames. The tests build their trees or lists with hand-picked coordinates, run one or two
 * helpers and compare an outline, a list of shapes or plain numbers. Names in an outline come from
 * the texts, pictures and rule lines, so they show where a node went. Some tests change one node
 * by a single twip and run the helper again on the same tree.
 */
#include "DetectorFixture.h"
#include "ReadOrder/shared/ColumnGroup.h"
#include "ReadOrder/shared/ColumnWidthSet.h"
#include "ReadOrder/shared/ContainerQueries.h"
#include "ReadOrder/shared/EvaluateFrameContent.h"
#include "ReadOrder/shared/HorizontalSlices.h"
#include "ReadOrder/shared/JoinAdjacentMultiColumn.h"
#include "ReadOrder/shared/MultiColumnTree.h"
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"

namespace {

using testing::ElementsAre;

class SharedSteps : public DetectorFixture {
 protected:
  Ref<NupaLColumn> Column(const std::string& name, const tagRECT& box) { return page.Column({page.Text(name, box)}); }
};

TEST_F(SharedSteps, BandsBreakWhereNothingReachesPastTheNextTop) {
  NodeList objects{page.Text("c", {100, 499, 300, 700}), page.Text("b", {400, 200, 600, 500}),
                   page.Text("a", {100, 100, 600, 200}), page.RuleLine("rule", {350, 100, 360, 700})};
  // By top edge the order is a, b, c. a ends at 200 where b starts, so a band ends there; b
  // reaches 500, past c's top at 499, so the two share one. The rule line runs over all these
  // heights and still doesn't join the bands.
  EXPECT_THAT(FindSliceCandidates(page.logPage->Box(), objects),
              ElementsAre(NupaShape(tagRECT{100, 100, 600, 200}), NupaShape(tagRECT{100, 200, 600, 700})));
  NodeList none;
  EXPECT_TRUE(FindSliceCandidates(page.logPage->Box(), none).empty());
}

TEST_F(SharedSteps, ThinAndPageHighObjectsFormNoBand) {
  const tagRECT mainFrame{0, 0, 1000, 1000};
  const auto frame = [&](const tagRECT& box) { return page.Frame({page.Text("text", box)}); };
  const std::pair<NupaNodePtr, bool> cases[] = {
      {page.Picture("picture", {0, 0, 160, 900}), true},
      {page.Picture("thin", {0, 0, 600, 100}), false},
      {page.Picture("high", {0, 0, 500, 910}), false},
      {page.Column({page.Picture("high", {0, 0, 500, 910})}), false},
      {frame({0, 0, 200, 950}), true},
      {frame({0, 0, 190, 950}), false},
      {frame({0, 0, 100, 700}), false},
      {frame({0, 0, 700, 100}), true},
      {page.Frame({0, 0, 500, 500}, {}), false},
  };
  for (const auto& [node, counts] : cases) {
    NodeList objects{node};
    // An object that doesn't count still yields one entry with an empty rectangle, unlike an empty
    // list, which yields none. In a main frame 1000 high, the picture 900 high counts and those of
    // 910 don't; framed text 950 high counts when 200 wide but not at 190.
    EXPECT_THAT(FindSliceCandidates(mainFrame, objects), ElementsAre(NupaShape(counts ? node->Box() : tagRECT{})))
        << page.Outline(*node) << " " << Width(node->Box()) << "x" << Height(node->Box());
  }
}

TEST_F(SharedSteps, SplitSortsColumnsIntoAboveBelowAndAcross) {
  const auto band =
      page.Band({Column("above", {100, 100, 200, 500}), Column("single", {300, 500, 400, 900}),
                 page.Column({page.Text("x", {500, 100, 600, 400}), page.Text("y", {500, 600, 600, 900})}),
                 Column("below", {700, 501, 800, 900}), page.Picture("low", {900, 600, 950, 900})});
  const auto frame = MainFrame({band});
  SplitMultiColumnAtY(*band, 500);
  // A column that ends at 500 is above, one that starts there is already across, and one from 501
  // is below. A crossing column with a single text is replaced by that text, one with two gets a
  // frame and band of its own. The old band keeps the upper part.
  EXPECT_EQ(page.Outline(), "Main(Band(Column(above)) single Frame(Band(Column(x y))) Band(Column(below) low))");
  EXPECT_EQ(band->Box(), (tagRECT{100, 100, 200, 500}));
  EXPECT_EQ(frame->m_multiColumns.size(), 2u);
}

TEST_F(SharedSteps, EmptyChainGoesUpToTheStopTypeOrToContent) {
  const auto column = page.Column({});
  const auto band = page.Band({column});
  MainFrame({page.Frame({band}), page.Text("text", {100, 100, 200, 200})});
  // The stop type itself stays, so the empty band survives. The second call has no stop type and
  // removes the band and its frame, up to the main frame, which still holds the text.
  RemoveEmptyNodeChain(column, NodeType::MultiColumn);
  EXPECT_EQ(page.Outline(), "Main(Frame(Band()) text)");
  RemoveEmptyNodeChain(band);
  EXPECT_EQ(page.Outline(), "Main(text)");
}

TEST_F(SharedSteps, FrameContentIsScoredByItsNeighboursAndEdges) {
  const auto inner = page.Text("inner", {1000, 2000, 2000, 2300});
  const auto outer = page.Picture("outer", {2100, 2000, 3050, 2600});
  const auto column =
      page.Column({page.Text("top", {1000, 1000, 3000, 1950}), inner, page.RuleLine("rule", {1000, 2801, 3000, 2810})});
  page.Band({column, outer});

  FrameContentScores scores;
  EvaluateFrameContent({inner, outer}, *column, scores);
  // Wide gap 20, rule line 10, within the column 20, both edges 20, reaching lower 20, one column 20, short 20.
  EXPECT_EQ(scores, (FrameContentScores{130, 130, 20}));

  scores = {};
  EvaluateFrameContent({inner, page.Frame({})}, *column, scores);
  EXPECT_EQ(scores, (FrameContentScores{0, 0, 100}));
}

TEST_F(SharedSteps, DominantWidthComesFromTheHeaviestBandOfWidths) {
  const auto dominant = [](std::initializer_list<std::pair<int32_t, double>> widths) {
    std::list<ColumnGroup> groups;
    for (const auto& [width, area] : widths) {
      groups.emplace_back().bounds = {0, 0, width, 1};
      groups.back().area = area;
    }
    return BuildColumnWidthSet(groups);
  };
  EXPECT_EQ(dominant({}), 0);
  EXPECT_EQ(dominant({{1300, 1}, {1150, 1}, {1000, 1}}), 1000);
  // 1200 and 1201 weigh 7 together, 1000 and 1200 just 5, so the answer is the lower width of the
  // heavier pair and not 1201, the heaviest alone. Between equal weights far apart, in the next
  // check, the wider one wins.
  EXPECT_EQ(dominant({{1000, 2}, {1200, 3}, {1201, 4}}), 1200);
  EXPECT_EQ(dominant({{1000, 2}, {2000, 2}}), 2000);

  ColumnWidthSet set;
  for (const auto& [width, weight] : {std::pair{500, 1}, {300, 2}, {500, 3}}) set.Add(width, nullptr, weight);
  // Entries stand in order of width, and equal widths in the order they came in: once 300 is
  // erased, the 500 of weight 1 follows.
  EXPECT_EQ(set.Erase(set.begin())->weight, 1);
  EXPECT_EQ(set.Erase(set.end()), set.end());
}

TEST_F(SharedSteps, ColumnGroupKeepsSeedsAndMembersApart) {
  ColumnGroup group;
  group.AddNodesAt(nullptr, {1, 1, 2, 2});
  group.AddNodesAt(page.Text("a", {100, 100, 200, 200}), {50, 0, 300, 900});
  group.AddNodesAt(page.Text("b", {100, 300, 210, 400}), {0, 50, 250, 950});
  EXPECT_EQ(group.direction, L_TD_LEFT_TO_RIGHT);
  const auto other = page.Text("other", {90, 500, 190, 600});
  other->m_txtDirection = L_TD_VERTICAL;
  group.AddNodes(other);

  EXPECT_EQ(group.columnCount, 2);
  // Both bounds are unions, but the limits are an intersection: left is the larger of 50 and 0,
  // right the smaller of 300 and 250. The node added without limits moves the left bound from 100
  // to 90 and adds 10000 to the area, but isn't counted as a column.
  EXPECT_EQ(group.bounds, (tagRECT{90, 100, 210, 600}));
  EXPECT_EQ(group.seedBounds, (tagRECT{100, 100, 210, 400}));
  EXPECT_EQ(group.seedLimits, (tagRECT{50, 50, 250, 900}));
  EXPECT_EQ(group.otherBounds, other->Box());
  EXPECT_EQ(group.area, 31000);
  EXPECT_EQ(group.direction, L_TD_UNKNOWN);
}

TEST_F(SharedSteps, BandJoinsThePreviousOneUnlessPageEdgesSpeakAgainstIt) {
  // By default the band joins the previous one. A previous band that starts at 0 or a next one
  // that reaches 12240 makes it join the next instead, unless that is a header or footer; with
  // both objections it joins neither.
  const struct {
    int32_t previousLeft, nextRight;
    uint32_t nextSign;
    const char* left;  // the band that stays apart
  } cases[] = {{100, 5000, 0, "next"},
               {0, 5000, 0, "previous"},
               {100, 12240, 0, "previous"},
               {100, 12240, SGN_HeaderORFooter, "next"},
               {0, 5000, SGN_HeaderORFooter, "previous next"}};
  for (const auto& c : cases) {
    const auto band = page.Band({Column("own", {201, 2000, 5000, 2900})});
    const auto next = page.Band({Column("next", {100, 3000, c.nextRight, 3900})});
    next->m_sign = c.nextSign;
    const auto frame = page.Frame({page.Band({Column("previous", {c.previousLeft, 1000, 5000, 1900})}), band, next});
    JoinAdjacentMultiColumn(rod, *frame, *band);
    NodeList apart;
    for (const auto& other : frame->m_multiColumns) {
      if (other != band) CollectNodesOfType(*other, NodeType::Area, apart);
    }
    EXPECT_EQ(page.OutlineOf(apart), c.left);
    EXPECT_EQ(frame->m_multiColumns.size(), apart.size() + 1);
  }
}

TEST_F(SharedSteps, OverlapOfOneTwipIsNoneButTouchingIsNotStacked) {
  const auto column = Column("a", {100, 100, 200, 200});
  const auto third = Column("b", {300, 300, 400, 400});
  const auto band = page.Band({column, third});
  // The shape cuts 1 by 1 into the third column, which is ignored; 1 by 2 counts, unless that
  // column is passed as the one to leave out.
  EXPECT_FALSE(OverlapsOtherColumn(*band, *column, nullptr, NupaShape(tagRECT{200, 200, 301, 301})));
  EXPECT_TRUE(OverlapsOtherColumn(*band, *column, nullptr, NupaShape(tagRECT{200, 200, 301, 302})));
  EXPECT_FALSE(OverlapsOtherColumn(*band, *column, third, NupaShape(tagRECT{200, 200, 301, 302})));

  const auto lower = page.Text("lower", {100, 201, 200, 300});
  const auto frame =
      page.Frame({lower, page.Picture("tall", {300, 150, 400, 300}), page.Text("top", {100, 100, 200, 200})});
  // tall shares heights with both others but no width, so it doesn't disturb the stack. top and
  // lower need a twip between them: once lower starts at 200, the bottom edge of top, the answer
  // is false.
  EXPECT_TRUE(IsFrameListStacked(*frame));
  EXPECT_EQ(page.OutlineOf(frame->m_frames), "top tall lower");
  lower->m_shape.ExtendTop(1);
  EXPECT_FALSE(IsFrameListStacked(*frame));
}

TEST_F(SharedSteps, AttachingChainsAreasAcrossRuleLinesAndLiftingMovesFramesUp) {
  const auto top = page.Text("top", {100, 100, 900, 200});
  const auto bottom = page.Text("bottom", {100, 400, 900, 500});
  const auto band = page.Band({page.Column({bottom, page.RuleLine("rule", {100, 300, 900, 310}), top}),
                               page.Frame({page.Text("note", {1000, 100, 1200, 200})})});
  AttachMultiColumnTree(rod, band);
  // The chain follows position, not the list, in which bottom stands first, and the rule line
  // between the two doesn't cut it.
  EXPECT_EQ(top->m_nextArea, bottom);
  EXPECT_EQ(bottom->m_prevArea, top);
  EXPECT_EQ(band->m_origShape, NupaShape(tagRECT{100, 100, 1200, 500}));
  LiftFramesFromMultiColumn(band);

  const auto onlyFrames = page.Band({page.Picture("picture", {100, 600, 900, 900})});
  page.Add({onlyFrames});
  LiftFramesFromMultiColumn(onlyFrames);
  EXPECT_EQ(page.Outline(), "Band(Column(bottom rule top)) Frame(note) picture");
}

TEST_F(SharedSteps, SeparatorsGoBetweenColumnsOnlyWhenEveryGapHasAFittingOne) {
  const auto first = page.RuleLine("r1", {250, 100, 260, 900});
  page.Add({page.Band({Column("a", {100, 100, 200, 1100}), Column("b", {300, 100, 400, 1100}),
                       Column("c", {500, 100, 600, 1100})}),
            page.RuleLine("r2", {450, 100, 460, 1000}), first});
  rod.InsertColumnSeparatorRuleLines();
  // r1 is 800 high beside columns of 1000, too short, and so r2 with 900 is left out as well. At
  // 801 both go in, placed by position although r2 is listed first.
  EXPECT_EQ(page.Outline(), "Band(Column(a) Column(b) Column(c)) r2 r1");
  first->m_shape.ExtendBottom(1);
  rod.InsertColumnSeparatorRuleLines();
  EXPECT_EQ(page.Outline(), "Band(Column(a) r1 Column(b) r2 Column(c))");
}

}  // namespace
