/*
 * Checks how the boxes of a page grow to fill the room around them. First the nodes get wishes,
 * kept in their m_expand2 fields, which rise from the text runs to the frame and are cut where
 * siblings or the page leave no room. Later steps spend these wishes by moving the edges of the
 * boxes. Further steps balance gutters, stretch columns, fit the main frame, widen table cells and
 * set insets, and Growing runs the whole sequence. The tests call single steps with wishes or
 * shapes set by hand, and the last two go through Growing.
 */
#include "DetectorFixture.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/grow/CalcFrameInsets.h"
#include "ReadOrder/grow/CharExpand.h"
#include "ReadOrder/grow/ColumnConsolidation.h"
#include "ReadOrder/grow/ExpandFrameTree.h"
#include "ReadOrder/grow/FillCellShapes.h"
#include "ReadOrder/grow/Growing.h"
#include "ReadOrder/grow/IncCharExpandInFrame.h"
#include "ReadOrder/grow/MainFrameBounds.h"

namespace {

using testing::IsEmpty;

constexpr uint32_t kYellow = 0x00ffff;
constexpr uint32_t kWhite = 0xffffff;

class Growth : public DetectorFixture {
 protected:
  // Wishes are offsets that are added to the edges, so up and left are negative. An amount of 100
  // on a box with its top at 1000 asks for 900.
  static void Wish(NupaNode& node, int32_t amount) {
    node.m_expand2up = node.m_expand2left = -amount;
    node.m_expand2down = node.m_expand2right = amount;
  }

  // One line, whose run asks for that much on every side.
  Ref<NupaLArea> WishingText(const tagRECT& box, int32_t amount) {
    const Ref<NupaLArea> area = page.Text("text", box);
    // The wish sits on the run and not on the area, because CalcCharExpand collects wishes from
    // below.
    Wish(*CreateChildNode<NupaTextRun>(*page.AddLine(*area, box)), amount);
    return area;
  }

  // A single cell at (1000, 1000), 2000 wide and 500 high.
  Ref<NupaLTable> Table(NupaLArea& area) {
    // The grid is filled by hand and has to agree with the shape: 500 high and 2000 wide. The cell
    // gets its ranges before it is entered into the cell map.
    const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(area);
    const Ref<NupaLCell> cell = CreateChildNode<NupaLCell>(*table);
    table->m_shape = cell->m_shape = NupaShape(tagRECT{1000, 1000, 3000, 1500});
    table->m_grid.Resize(1, 1);
    table->m_grid.rowHeights = {500};
    table->m_grid.columnWidths = {2000};
    cell->SetGridRanges({0, 0}, {0, 0});
    table->m_grid.FillCellMap(cell);
    return table;
  }

  // Returns the box plus the wish. It also leaves the calculated wishes in the nodes, so some
  // tests call it for that effect alone before they let boxes grow.
  tagRECT WishOf(NupaNode& node) { return CalcCharExpand(node, page.logPage->Box()); }

  // Gives each line a run that asks for nothing.
  static void AddStillRuns(NupaLArea& area) {
    for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(area)) CreateChildNode<NupaTextRun>(*line);
  }
};

// The left wish would reach 50 - 100 = -50 and is cut at the page's edge, 0. The gap between the
// areas is 150: the upper area gets its full 100, down to 2100, and the lower one gets the
// remaining 50.
TEST_F(Growth, WishesRiseFromTheRunsWithinSiblingsAndPage) {
  const auto upper = WishingText({50, 1000, 3000, 2000}, 100);
  const auto lower = WishingText({1000, 2150, 3000, 3000}, 100);
  const auto frame = MainFrame({page.Band({page.Column({upper, lower})})});

  EXPECT_EQ(WishOf(*frame), (tagRECT{0, 900, 3100, 3100}));
  EXPECT_EQ(BoxPlusExpansion(*upper), (tagRECT{0, 900, 3100, 2100}));
  EXPECT_EQ(BoxPlusExpansion(*lower), (tagRECT{900, 2100, 3100, 3100}));
}

TEST_F(Growth, SomeNodesAskForNothing) {
  const tagRECT box{1000, 1000, 3000, 2000};
  // A line without runs reaches from the page's corner.
  EXPECT_EQ(WishOf(*page.Lines("no runs", box, 2)), (tagRECT{0, 0, 3000, 2000}));
  const auto still = page.Lines("still runs", box, 2);
  AddStillRuns(*still);
  EXPECT_EQ(WishOf(*still), box);

  const auto dropCap = WishingText(box, 100);
  // The format of the run is enough to drop the wish, although its amounts are still set.
  FindFirstNode<NupaTextRun>(*dropCap)->m_charFormat.subSuperScript = L_SU_DROPCAP;
  EXPECT_EQ(WishOf(*dropCap), box);

  const auto white = WishingText(box, 100);
  // A white background counts as a background here, unlike in SetMainFrameGrowLimit, where a white
  // main frame may still grow.
  white->m_backgroundColor = kWhite;
  EXPECT_EQ(WishOf(*white), box);
  EXPECT_EQ(WishOf(*page.BorderedFrame({WishingText(box, 100)})), box);
}

// The line on the top and the one on the right ask for 10, which gives 990 and 3010. The sides
// without a line pass on the 100 that the text in the cell asks for.
TEST_F(Growth, ATableSideWithALineAsksOnlyForThatLine) {
  const auto table = Table(*page.Area("table", {1000, 1000, 3000, 1500}, L_ZONE_TABLE));
  AppendChildNode(*table->m_list.front(), WishingText(table->Box(), 100));
  table->m_grid.SetCellBorders(0, 0, {LayoutBuilder::kThinLine, {}, {}, LayoutBuilder::kThinLine});
  EXPECT_EQ(WishOf(*table), (tagRECT{900, 990, 3010, 1600}));
}

// The two wishes of 150 are cut to 200 in total, so half of the gutter stays free. With equal
// widths both columns give up 50. At 1040 against 1000 the right column gives up 70 and the left
// one 30, and from a difference of 400 on, the wider column gives up the whole 100.
TEST_F(Growth, TheWiderColumnGivesWayForTheGutter) {
  // Both ask for 150, in a gutter of 400.
  const struct {
    int32_t rightWidth, leftKeeps, rightKeeps;
  } cases[] = {{600, 50, 150}, {1000, 100, 100}, {1040, 120, 80}, {1400, 150, 50}};
  for (const auto& test : cases) {
    const auto left = page.Column({page.Text("left", {1000, 1000, 2000, 5000})});
    const auto right = page.Column({page.Text("right", {2400, 1000, 2400 + test.rightWidth, 5000})});
    Wish(*left, 150);
    Wish(*right, 150);
    BalanceColumnExpand(*page.Frame({page.Band({left, right})}));
    EXPECT_EQ(left->m_expand2right, test.leftKeeps) << test.rightWidth;
    EXPECT_EQ(-right->m_expand2left, test.rightKeeps) << test.rightWidth;
  }
}

// White does not count as visible for the main frame, so the limit lies outside its shape. On the
// page of 1100 by 1010 the right edge is cut from 1220 and the bottom from 1020. With yellow the
// limit falls back to the shape itself.
TEST_F(Growth, TheMainFrameMayGrowToAGridUnlessItShows) {
  const auto frame = MainFrame({page.Text("text", {260, 45, 970, 1000})});
  frame->m_backgroundColor = kWhite;
  SetMainFrameGrowLimit(*frame, LayoutBuilder::kLetterPage);
  EXPECT_EQ(frame->m_extShape, NupaShape(tagRECT{20, 40, 1220, 1020}));
  EXPECT_EQ(frame->GetShapeByKind(ShapeKind::Content), frame->m_extShape);

  SetMainFrameGrowLimit(*frame, {1100, 1010});
  EXPECT_EQ(frame->m_extShape, NupaShape(tagRECT{20, 40, 1100, 1010}));

  frame->m_backgroundColor = kYellow;
  SetMainFrameGrowLimit(*frame, LayoutBuilder::kLetterPage);
  EXPECT_EQ(frame->m_extShape, frame->m_shape);
}

// "wide" pulls the left edge of the frame out to 700, while the right and bottom edges move in
// from 6000 to 5000. Title and body began on the old left edge at 1000, so they move along, and
// body does so even inside a band and a column.
TEST_F(Growth, WhatLayOnTheMainFramesEdgeFollowsIt) {
  const auto title = page.Text("title", {1000, 1000, 3000, 1500});
  const auto body = page.Text("body", {1000, 2000, 4000, 3000});
  const auto frame = MainFrame({title, page.Band({page.Column({body})}), page.Text("wide", {700, 4000, 5000, 5000})});
  // Set by hand so that the frame is larger than its content on the right and at the bottom but
  // too small on the left.
  frame->m_shape = NupaShape(tagRECT{1000, 1000, 6000, 6000});

  FitMainFrameToContent(*frame);
  EXPECT_EQ(frame->Box(), (tagRECT{700, 1000, 5000, 5000}));
  EXPECT_EQ(title->Box(), (tagRECT{700, 1000, 3000, 1500}));
  EXPECT_EQ(body->Box(), (tagRECT{700, 2000, 4000, 3000}));
}

TEST_F(Growth, BandsGrowUpAndDownUntilTheyMeet) {
  const auto upper = WishingText({1000, 1000, 3000, 2000}, 100);
  const auto lower = WishingText({1000, 2150, 3000, 3000}, 100);
  const auto frame = MainFrame({page.Band({page.Column({upper})}), page.Band({page.Column({lower})})});
  // Called for the wishes that it stores; the growth below has nothing to spend without them.
  WishOf(*frame);

  // Only the vertical wishes are spent. The texts keep their sides at 1000 and 3000, the used wish
  // of the lower area becomes 0, and the column above it still holds its wish of -100 to the left.
  IncCharExpandInFrame(*frame, LayoutBuilder::kLetterPage, ShapeSides::TopAndBottom);
  EXPECT_EQ(upper->Box(), (tagRECT{1000, 900, 3000, 2100}));
  EXPECT_EQ(lower->Box(), (tagRECT{1000, 2100, 3000, 3100}));
  EXPECT_EQ(frame->Box(), (tagRECT{900, 900, 3100, 3100}));
  EXPECT_EQ(lower->m_expand2up, 0);
  EXPECT_EQ(lower->m_Parent->m_expand2left, -100);
}

// The picture covers the whole frame, and the text grows over it all the same. The text stops on
// the left at 1000, the edge of the frame, and below at 3060, where the bordered area starts,
// instead of at 950 and 3100. The wish of the picture is left unspent.
TEST_F(Growth, TheBackgroundPictureIsNoObstacleAndABorderedAreaStays) {
  const tagRECT box{1000, 1000, 5000, 5000};
  const auto picture = page.Picture("picture", box);
  const auto text = page.Text("text", {1050, 2000, 3000, 3000});
  const auto bordered = page.Text("bordered", {2000, 3060, 3000, 4000});
  bordered->m_border.top = LayoutBuilder::kThinLine;
  const auto frame = MainFrame({picture, text, bordered});
  // This flag marks the frame as text on a picture; the picture is then expected to be no
  // obstacle.
  frame->m_frameTypeFlags = LFT_TextOnImage;
  for (const NupaNodePtr& node : frame->m_list) Wish(*node, 100);

  ExpandFrameTree(*frame, {}, ShapeSides::All);
  EXPECT_EQ(text->Box(), (tagRECT{1000, 1900, 3100, 3060}));
  EXPECT_EQ(bordered->Box(), (tagRECT{2000, 3060, 3000, 4000}));
  EXPECT_EQ(picture->m_expand2up, -100);
}

// The first area ends at 150 and the next one starts at 200, so there is room for the wish of 20.
// With 100 children it grows to 170, and with 101 nothing on that level moves.
TEST_F(Growth, ACrowdedLevelIsLeftAlone) {
  for (const int count : {100, 101}) {
    NodeList areas;
    for (int row = 1; row <= count; ++row) areas.push_back(page.Text("text", {1000, row * 100, 2000, row * 100 + 50}));
    Wish(*areas.front(), 20);
    ExpandChildren(*page.Frame(areas), false, ShapeSides::Bottom);
    EXPECT_EQ(areas.front()->Box().bottom, count == 100 ? 170 : 150);
  }
}

// Above, the table takes all 72, from 1000 to 928. Below, it takes 28 of the 100 and keeps 72 as
// space. On the left it takes the indent of 50. On the right the cell has a visible line, so the
// edge stays at 3000 and the indent stays too.
TEST_F(Growth, RestsOfRoomMoveIntoTheInvisibleSidesOfATable) {
  const auto area = page.Area("table", {500, 500, 3500, 2000}, L_ZONE_TABLE);
  const auto frame = MainFrame({area});
  const auto table = Table(*area);
  table->m_spaceBefore = 72;
  table->m_spaceAfter = 100;
  table->m_leftIndent = table->m_rightIndent = 50;
  table->m_grid.SetCellBorders(0, 0, {{}, {}, {}, LayoutBuilder::kThinLine});

  FillCellShapes(rod, *frame);
  EXPECT_EQ(table->Box(), (tagRECT{950, 928, 3000, 1528}));
  EXPECT_EQ(table->m_list.front()->Box(), table->Box());
  EXPECT_EQ(std::tie(table->m_spaceBefore, table->m_spaceAfter, table->m_leftIndent, table->m_rightIndent),
            std::tuple(0, 72, 0, 50));

  table->m_list.front()->SetBackgroundColor(kYellow);
  FillCellShapes(rod, *frame);
  EXPECT_EQ(table->m_spaceAfter, 72);
}

// The frame is laid around the text at the same distance on all four sides. Distances of 50 and 51
// stand on both sides of a switch: the third value drops from 50 to 30 and the last one rises from
// 10 to 30.
TEST_F(Growth, InsetsFollowTheBorderAndTheContent) {
  const struct {
    int32_t distance;
    _LS_MARGIN insets;
  } cases[] = {{5, {10, 10, 10, 10}}, {15, {15, 15, 15, 10}}, {50, {20, 20, 50, 10}}, {51, {20, 20, 30, 30}}};
  for (const auto& test : cases) {
    const auto frame = page.BorderedFrame({page.Text("text", {1000, 1000, 2000, 2000})});
    frame->m_shape = NupaShape(Inflated(frame->Box(), test.distance, test.distance));
    CalcFrameInsets(*frame);
    EXPECT_EQ(frame->m_contentMargins, test.insets) << test.distance;
  }
}

TEST_F(Growth, ABoxFrameIsSmallOrVisibleAndNotOnThePageItself) {
  // 70 % of the main frame's width, though less of the page's: the main frame is the measure.
  const auto inner = page.Frame({0, 0, 7000, 15000}, {});
  const auto outer = page.Frame({0, 0, 10000, 15840}, {inner});
  page.Add({outer});
  EXPECT_FALSE(IsBoxFrame(*inner, *outer));
  inner->m_backgroundColor = kYellow;
  EXPECT_TRUE(IsBoxFrame(*inner, *outer));

  // With the same yellow around it the inner frame no longer stands out, so its size decides
  // again. At exactly 70 % it is too large for a box, and one unit less makes it one.
  outer->m_backgroundColor = kYellow;
  EXPECT_FALSE(IsBoxFrame(*outer, *outer));
  EXPECT_FALSE(IsBoxFrame(*inner, *outer));
  inner->ExtendRight(-1);
  EXPECT_TRUE(IsBoxFrame(*inner, *outer));
}

// The frame is 57 % as wide as the page but 70 % as wide as the main frame: no box of its own, so its single column
// is not stretched to its edges.
TEST_F(Growth, AFrameIsMeasuredAgainstTheMainFrame) {
  const auto text = page.Text("text", {1100, 1000, 7610, 5000});
  const auto inner = page.Frame({1000, 500, 8000, 15000}, {page.Band({page.Column({text})})});
  const auto main = page.Frame({0, 0, 10000, 15840}, {inner});
  page.Add({main});
  // The main frame's limit for growth is set by hand, since SetMainFrameGrowLimit does not run in
  // this test.
  main->m_extShape = main->m_shape;

  ColumnConsolidation(rod, *main);
  const auto column = inner->m_multiColumns.front()->m_columns.front();
  EXPECT_EQ(column->Box().left, 1100);
  EXPECT_LT(column->Box().right, 8000);
}

// The title grows down to 2400 to meet the columns, and the shorter right column grows from 12000
// to 13000 to end level with the left one. The outer right edge stays at 9980.
TEST_F(Growth, ATitleOverTwoColumnsEndsAsEvenBlocksWithoutGaps) {
  const auto title = page.Lines("title", {3000, 1440, 8000, 2000}, 1);
  const auto left = page.Lines("left", {1440, 2400, 5440, 13000}, 20);
  const auto right = page.Lines("right", {5940, 2400, 9980, 12000}, 20);
  // Without runs the lines would ask for room from the corner of the page.
  for (const auto& area : {title, left, right}) AddStillRuns(*area);
  const auto frame =
      MainFrame({page.Band({page.Column({title})}), page.Band({page.Column({left}), page.Column({right})})});
  NodeCheckSetting& check = settings.m_debug.rod.checkOptions;
  // A value other than the default, so that the end of the test can tell whether Growing leaves
  // the caller's check settings as it found them.
  check.containmentExempt = {NodeType::Para};

  Growing(rod, frame);
  EXPECT_EQ(title->Box(), (tagRECT{3000, 1440, 8040, 2400}));
  EXPECT_EQ(left->Box(), (tagRECT{1420, 2400, 5460, 13000}));
  EXPECT_EQ(right->Box(), (tagRECT{5940, 2400, 9980, 13000}));
  EXPECT_EQ(frame->Box(), (tagRECT{1420, 1440, 9980, 13000}));
  EXPECT_THAT(page.Findings(*frame), IsEmpty());
  EXPECT_EQ(check.containmentExempt, NodeTypeMask{NodeType::Para});
  EXPECT_TRUE(check.compareCoverage && check.containmentCheck);
}

// The boxed text keeps 30 free on the left and right of its frame, 1030 to 3970, but takes the
// full height. The field has just as much room around it and must not move, because its frame is a
// form.
TEST_F(Growth, TheTextOfAnInnerBoxFillsItBetweenTheSideInsetsButAFormIsLeftAlone) {
  const auto boxed = page.Text("boxed", {2000, 2000, 3000, 3000});
  const auto box = page.BorderedFrame({page.Band({page.Column({boxed})})});
  box->m_shape = NupaShape(tagRECT{1000, 1000, 4000, 4000});
  const auto field = page.Text("field", {2000, 6000, 3000, 7000});
  const auto form = page.Frame({1900, 5000, 3100, 8000}, {page.Band({page.Column({field})})});
  form->m_frameTypeFlags = LFT_FormZone;

  Growing(rod, MainFrame({box, form}));
  // The gaps above and below are filled up to the column's ends, and the column fills the frame.
  EXPECT_EQ(boxed->Box(), (tagRECT{1030, 1000, 3970, 4000}));
  EXPECT_EQ(field->Box(), (tagRECT{2000, 6000, 3000, 7000}));
}

}  // namespace
