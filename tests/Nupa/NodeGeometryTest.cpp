/*
 * Checks how nodes turn with their page, how figures roll up from children to parents, and how a
 * table grid places its cells. The tree cases build a few nodes with the PlainNodeTest helpers,
 * run one operation and read back the children as well as the result, since a call may store
 * values further down. Boxes are given as left, top, right, bottom. The Grid fixture shares one
 * CellGrid with its cases, and cells have to be entered in its map before their shapes are
 * computed. The vector functions are checked without a tree, mainly for rounding, ties, empty
 * input and range ends.
 */
#include "Nupa/base/CellGrid.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/ParagraphWalks.h"
#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/table/NupaLCell.h"
#include "PlainNode.h"

namespace {

using NodeGeometry = PlainNodeTest;

constexpr _LS_SIZE kPage{1000, 2000};

TEST_F(NodeGeometry, ACopyTurnsAndTurnsBack) {
  const NupaNodePtr source = CreateNupaNode(NodeType::Group);
  const NupaNodePtr original = CreateChildNode(*source, NodeType::TextRun);
  original->m_shape = original->m_extShape = Stack({{10, 20, 110, 220}});
  // The expansions are signed offsets added to the edges: 10 - 1, 20 - 2, 110 + 3 and 220 + 4 give
  // the expanded box {9, 18, 113, 224} expected after the turn back.
  original->m_expand2left = -1;
  original->m_expand2up = -2;
  original->m_expand2right = 3;
  original->m_expand2down = 4;

  // A right turn takes the distance from the bottom edge as the new left: 2000 - 220 = 1780 and
  // 2000 - 20 = 1980, while the old left and right become top and bottom. A left turn uses the
  // width for the new top: 1000 - 110 = 890.
  const std::pair<_LE_ROTATION, tagRECT> kTurns[] = {{L_ROT_RIGHT, {1780, 10, 1980, 110}},
                                                     {L_ROT_DOWN, {890, 1780, 990, 1980}},
                                                     {L_ROT_LEFT, {20, 890, 220, 990}},
                                                     {L_ROT_MIRRORED, {890, 20, 990, 220}}};
  for (const auto& [turn, box] : kTurns) {
    SCOPED_TRACE(turn);
    // A fresh copy for every turn keeps the original unturned, as it supplies the expected shapes
    // below.
    const NupaNodePtr copy = CloneNode(source);
    const NupaNodePtr child = copy->m_list.front();
    copy->ChangeOrientation(turn, kPage);
    EXPECT_EQ(child->Box(), box);
    EXPECT_EQ(child->m_extShape, child->m_shape);
    EXPECT_EQ(child->m_orientation, turn);
    if (turn != L_ROT_DOWN) {
      // Expanding first and turning afterwards has to give the same shape as turning the node with
      // its four expansions.
      NupaShape expanded = original->GetShapeByKind(ShapeKind::Expanded);
      expanded.RotateForTextDirection(turn, kPage);
      EXPECT_EQ(child->GetShapeByKind(ShapeKind::Expanded), expanded);
    }

    // The size passed is that of the page as it now lies. After a quarter turn the page is 2000
    // wide and 1000 high, so the sides are swapped; with kPage the box would not return to its
    // place.
    copy->ChangeOrientation(L_ROT_NONE, IsQuarterTurn(turn) ? _LS_SIZE{kPage.height, kPage.width} : kPage);
    EXPECT_EQ(child->m_shape, original->m_shape);
    EXPECT_EQ(child->GetShapeByKind(ShapeKind::Expanded), Stack({{9, 18, 113, 224}}));
    EXPECT_EQ(child->m_orientation, L_ROT_NONE);
  }
}

TEST_F(NodeGeometry, TheRotationModeKeepsALeafFromBeingMirroredTwice) {
  NupaStorage storage;
  const NupaNodePtr leaf = Node('l', {10, 0, 20, 10});
  leaf->SetStorage(&storage);
  leaf->SetStorageRotationMode(RotationMode::KeepMirrored);
  // The first visit moves the left edge to 1000 - 20 = 980 and the second must change nothing. Two
  // plain mirrorings would cancel out and end at 10.
  for (int visit = 0; visit < 2; ++visit) leaf->ChangeOrientation(L_ROT_MIRRORED, kPage);
  EXPECT_EQ(leaf->Box().left, 980);

  leaf->SetStorageRotationMode(RotationMode::KeepNormal);
  // The leaf starts mirrored here, at 980. One visit brings it back to 10 and the other leaves it
  // there; two plain mirrorings would end at 980 again.
  for (int visit = 0; visit < 2; ++visit) leaf->ChangeOrientation(L_ROT_MIRRORED, kPage);
  EXPECT_EQ(leaf->Box().left, 10);
}

TEST_F(NodeGeometry, SidesCornersAndLettersTurnWithThePage) {
  const struct {
    _LE_ROTATION turn;
    _LS_MARGIN margin;
    uint32_t topLeftBecomes;
    // An offset within the letter, whose height is 40 - 10 = 30. Turns that reverse the vertical
    // direction measure it from the other end, 30 - 25 = 5; the left turn and the mirroring keep
    // 25.
    int16_t baseLine;
  } kCases[] = {{L_ROT_RIGHT, {4, 3, 1, 2}, kCornerTopRight, 5},
                {L_ROT_DOWN, {2, 1, 4, 3}, kCornerBottomRight, 5},
                {L_ROT_LEFT, {3, 4, 2, 1}, kCornerBottomLeft, 25},
                {L_ROT_MIRRORED, {1, 2, 4, 3}, kCornerTopRight, 25}};
  for (const auto& test : kCases) {
    // The fields are top, bottom, right, left. In a right turn the old left side (4) comes to the
    // top, the right side (3) to the bottom, the top (1) to the right and the bottom (2) to the
    // left.
    _LS_MARGIN margin{1, 2, 3, 4};
    RotateMargins(margin, test.turn);
    EXPECT_EQ(margin, test.margin);
    uint32_t corners = kCornerTopLeft;
    RotateSideMask(corners, test.turn);
    EXPECT_EQ(corners, test.topLeftBecomes);
    // The second letter is empty and must stay so. Turned like a real box, its zeros would become
    // page coordinates.
    _LS_LETTER letters[] = {{.l = 10, .t = 10, .r = 20, .b = 40, .baseLine = 25}, {}};
    RotateLetterArray(letters, test.turn, kPage, true);
    EXPECT_EQ(letters[0].baseLine, test.baseLine);
    EXPECT_EQ(letters[1], _LS_LETTER{});
  }
}

// Corners have to be read from the old mask and written to a new one. Changed in place, top left
// would become top right in a right turn and then be moved on to bottom right, and two corners
// would end as one.
TEST_F(NodeGeometry, EveryBitOfACornerMaskTurnsOnItsOwn) {
  constexpr uint32_t kOtherBit = 0x10;  // names no corner, so no turn moves it
  const struct {
    uint32_t corners;
    _LE_ROTATION turn;
    uint32_t turned;
  } kCases[] = {{kCornerTopLeft | kCornerBottomRight, L_ROT_DOWN, kCornerTopLeft | kCornerBottomRight},
                {kCornerTopLeft | kCornerTopRight, L_ROT_RIGHT, kCornerTopRight | kCornerBottomRight},
                {kCornerTopLeft | kCornerTopRight, L_ROT_LEFT, kCornerTopLeft | kCornerBottomLeft},
                {kCornerTopLeft | kCornerBottomLeft, L_ROT_MIRRORED, kCornerTopRight | kCornerBottomRight},
                {0xF, L_ROT_RIGHT, 0xF},
                {kCornerTopLeft | kOtherBit, L_ROT_RIGHT, kCornerTopRight | kOtherBit},
                {kOtherBit | 0x80000000, L_ROT_DOWN, kOtherBit | 0x80000000},
                {kCornerTopLeft | kOtherBit, L_ROT_NONE, kCornerTopLeft | kOtherBit}};
  for (const auto& test : kCases) {
    uint32_t corners = test.corners;
    RotateSideMask(corners, test.turn);
    // std::hex stays in force on the stream, so std::dec is needed before the turn is printed.
    EXPECT_EQ(corners, test.turned) << std::hex << test.corners << " turned by " << std::dec << test.turn;
  }
}

TEST_F(NodeGeometry, RangesRollUp) {
  const NupaNodePtr root = Node('r');
  const NupaNodePtr empty = Child(*root, 'e');
  const NupaNodePtr middle = Child(*root, 'm');
  middle->m_Range = {5, 9};
  Child(*middle, 'l')->m_Range = {2, 4};

  // The low end 2 comes from the grandchild and the high end 9 from the middle node's own range.
  // With false, the result is returned while the middle node keeps its 5.
  EXPECT_EQ(root->CalcRange(false), (_LS_COUNTRANGE{2, 9}));
  EXPECT_EQ(middle->m_Range.low, 5);
  root->CalcRange(true);
  EXPECT_EQ(middle->m_Range.low, 2);
  // A range of {-1, -1} means that there is none. It is skipped in the union, or the root's low
  // end would be -1, and the storing pass does not overwrite it.
  EXPECT_EQ(empty->m_Range, (_LS_COUNTRANGE{-1, -1}));
}

// A picture's cell holds (0, 0); counted as position 0, it would stretch its table and its zone back to the page's
// first letter. The cell itself, and an area of the picture alone, keep (0, 0): nothing in them has letters.
TEST_F(NodeGeometry, AnEmptyChildAddsNothingBesideChildrenWithLetters) {
  const NupaNodePtr table = Node('t');
  const NupaNodePtr pictureCell = Child(*table, 'p');
  Child(*pictureCell, 'i')->m_Range = {0, 0};
  Child(*table, 'c')->m_Range = {40, 45};
  // Empty as well, though not at 0: if it counted, the table would end at 50 instead of 45.
  Child(*table, 'e')->m_Range = {50, 50};

  EXPECT_EQ(table->CalcRange(true), (_LS_COUNTRANGE{40, 45}));
  EXPECT_EQ(pictureCell->m_Range, (_LS_COUNTRANGE{0, 0}));
}

// A background goes when it equals what lies behind it and no node of the list passed in overlaps
// it. White repeats the page and red repeats its red parent, so both are reset to
// L_C_DefBackground, while white on red is visible and stays.
TEST_F(NodeGeometry, OnlyBackgroundsThatRepeatAndLieFreeAreCleared) {
  constexpr uint32_t kRed = 0xFF;
  const NupaNodePtr page = Node('p');
  const auto painted = [](const NupaNodePtr& parent, uint32_t color, int32_t left) {
    const auto node = Child(*parent, 'n', {left, 0, left + 100, 100});
    node->background = color;
    return node;
  };
  const auto white = painted(page, L_C_White, 0);
  const auto coveredWhite = painted(page, L_C_White, 100);
  const auto red = painted(page, kRed, 300);
  const auto redOnRed = painted(red, kRed, 300);
  const auto whiteOnRed = painted(red, L_C_White, 300);

  // This box covers x from 100 to 150, so it overlaps the second white node. It merely touches the
  // first one at x = 100, and touching does not count.
  page->ClearRedundantBackground({Node('f', {100, 0, 150, 50})});

  EXPECT_THAT((std::array{white->background, coveredWhite->background, red->background, redOnRed->background,
                          whiteOnRed->background}),
              testing::ElementsAre(L_C_DefBackground, L_C_White, kRed, L_C_DefBackground, L_C_White));
}

TEST_F(NodeGeometry, StatisticsWeighMeansAndIgnoreEmptyMinima) {
  const NupaNodePtr root = Node('r');
  Child(*root, 'a')->m_statistics = {.valid = true,
                                     .lineCount = 1,
                                     .letterCount = 30,
                                     .meanFontSize = 1000,
                                     .minLineLetters = 30,
                                     .meanLineHeight = 400,
                                     .minColumnWidth = 900,
                                     .narrowestColumnLines = 1,
                                     .surface = 5};
  Child(*root, 'b')->m_statistics = {.valid = true,
                                     .lineCount = 3,
                                     .letterCount = 10,
                                     .meanFontSize = 2000,
                                     .minLineLetters = 0,
                                     .meanLineHeight = 200,
                                     .minColumnWidth = 700,
                                     .narrowestColumnLines = 3,
                                     .surface = 6};
  const NodeStatistics& total = root->m_statistics;

  // With no flags the children's figures are combined as they stand. Font size is weighted by
  // letters, (30 * 1000 + 10 * 2000) / 40 = 1250, and line height by lines, (400 + 3 * 200) / 4 =
  // 250.
  root->CalcStatistics({});
  EXPECT_EQ(total.meanFontSize, 1250);
  EXPECT_EQ(total.meanLineHeight, 250);
  EXPECT_EQ(total.meanLineLetters, 10);
  // The 0 of the second child stands for no value and must not win as the minimum.
  EXPECT_EQ(total.minLineLetters, 30);
  // The line count belongs to the narrowest column, so it comes from the child with width 700, not
  // from the one with 900.
  EXPECT_EQ(total.narrowestColumnLines, 3);
  EXPECT_EQ(total.surface, 11);

  // Now the figures are taken from the layout, which has no lines here, so the values set by hand
  // above no longer show. The reference total sees this because the root's statistics are updated
  // in place.
  root->CalcStatistics(kLayoutStatistics);
  EXPECT_EQ(total.lineCount, 0);
  EXPECT_EQ(total.minFontSize, NodeStatistics::kNoMinimum);
}

TEST_F(NodeGeometry, WalksOverTheParagraphsOfAnArea) {
  const NupaNodePtr area = CreateNupaNode(NodeType::Area);
  const NupaNodePtr paragraph = CreateChildNode(*area, NodeType::Para);
  const auto line = CreateChildNode<NupaLTextLine>(*paragraph);
  line->m_shape = Stack({{10, 20, 110, 40}});
  line->m_letters.push_back({.charCode = u'\t'});
  line->m_tabs.emplace_back();
  paragraph->m_Range = {3, 10};
  CreateChildNode(*area, NodeType::Picture);

  area->CountCharacters();
  // The paragraph's range runs from 3 up to but not including 10, which makes 7; the picture adds
  // nothing.
  EXPECT_EQ(area->m_charNumber, 7);
  // The paragraph has to take its shape from its line first, because the area then builds its own
  // from the boxes of its children.
  RecalcParagraphShapes(*area);
  area->ShapeFromChildBoxes();
  EXPECT_EQ(area->m_shape, line->m_shape);
  ReplaceTabLettersInAreas({paragraph, area});
  EXPECT_EQ(line->m_letters.Text(), u" ");
}

TEST(IntStatistics, FiguresOfAVector) {
  using V = std::vector<int32_t>;
  // The maximum starts at 0, so a vector of negative numbers gives 0.
  EXPECT_EQ(VectorMax(V{-5, -3}), 0);
  EXPECT_EQ(VectorMin(V{}), kNoStatistic);
  // -7 / 2 is cut towards zero, not rounded down to -4.
  EXPECT_EQ(VectorMean(V{-3, -4}), -3);
  EXPECT_EQ(VectorVariance(V{2, 4, 4, 4, 5, 5, 7, 9}), 4);
  EXPECT_EQ(VectorStdDev(V{2, 4, 4, 4, 5, 5, 7, 9}), 2);
  // The squared distances add up to 20,000,000,000, more than 32 bits hold. Divided by n - 1 = 2
  // they give 10,000,000,000, whose root is 100000.
  EXPECT_EQ(VectorStdDev(V{100000, 200000, 300000}), 100000);
  // The end of a range is exclusive, and here one past the vector is cut to its size.
  // VectorMeanRange throws for the same arguments.
  EXPECT_EQ(VectorMinRange(V{1, 2, 9, 8, 7}, 2, 10), 7);
  EXPECT_EQ(VectorMaxRange(V{9, 2, 6, 8}, 1, 3), 6);
  // Positions 1 and 2 hold 2 and 6, with mean 4: (4 + 4) / 2 = 4.
  EXPECT_EQ(VectorVarianceRange(V{9, 2, 6, 8}, 1, 3), 4);
  EXPECT_THROW(VectorMeanRange(V{1, 2, 9, 8, 7}, 2, 10), std::out_of_range);

  // Values are counted in steps of 10 and the lower end of the fullest step is returned: 20 to 29
  // holds three values. On a tie, as in the next line, the lower step wins.
  EXPECT_EQ(VectorMode(V{10, 12, 25, 27, 28}, 10), 20);
  EXPECT_EQ(VectorMode(V{15, 5}, 10), 0);
  EXPECT_EQ(VectorModeWindow(V{10, 12, 25, 27, 28}, 10), (WindowMode{25, 3}));
  // The third argument names a mode already found. The values near it are left out, so the next
  // best window is returned; when nothing remains, the same value comes back with count 0.
  EXPECT_EQ(VectorModeWindow(V{10, 12, 25, 27, 28}, 10, 25), (WindowMode{10, 2}));
  // The window lies around its value: 10 wide at 15, it takes in all four numbers.
  EXPECT_EQ(VectorModeWindow(V{10, 14, 15, 19}, 10), (WindowMode{15, 4}));
  EXPECT_EQ(VectorModeWindow(V{25, 27}, 10, 25), (WindowMode{25, 0}));
  // The difference of 25 is measured against the second argument, 50, not against 75, which would
  // give 33.
  EXPECT_EQ(PercentDiff(75, 50), 50);
  EXPECT_EQ(IntervalUnionPercent(100, 0, 50, 150), 150);
}

class Grid : public PlainNodeTest {
 protected:
  Ref<NupaLCell> AddCell(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
    const auto cell = MakeNode<NupaLCell>();
    // A shape that fits no slot, so a case can tell whether UpdateCellShapes replaced it.
    cell->m_shape = Stack({{1000, 2000, 1200, 2400}});
    cell->m_rowRange = rows;
    cell->m_colRange = columns;
    m_grid.FillCellMap(cell);
    return cell;
  }

  CellGrid m_grid{.rows = 2, .columns = 3, .rowHeights = {100, 200}, .columnWidths = {50, 60, 70}};
};

TEST_F(Grid, CellsTakeTheirSlotsBoxAndBackground) {
  const Ref<NupaLCell> merged = AddCell({0, 1}, {1, 2});
  // Rows -4 to 9 and columns -1 to 0 are cut to the grid, which leaves column 0 in both rows.
  const Ref<NupaLCell> outOfRange = AddCell({-4, 9}, {-1, 0});
  // Slots are addressed by column, then row. This is the upper left slot of the merged cell, and
  // the cell takes its colour from there.
  m_grid.SetCellBackground(0xFF, 1, 0);

  // Column widths and row heights are added up from this origin. The merged cell starts at 1000 +
  // 50 and ends at 1050 + 60 + 70 = 1180; both rows together reach 2000 + 100 + 200 = 2300.
  m_grid.UpdateCellShapes(1000, 2000);

  EXPECT_EQ(m_grid.CellAt(2, 1), merged);
  EXPECT_EQ(merged->m_shape, Stack({{1050, 2000, 1180, 2300}}));
  EXPECT_EQ(merged->m_backgroundColor, 0xFFu);
  EXPECT_EQ(outOfRange->Box(), (tagRECT{1000, 2000, 1050, 2300}));
}

TEST_F(Grid, AnotherKindOfCellClearsTheSlotsOfItsRange) {
  const Ref<NupaLCell> merged = AddCell({0, 1}, {0, 2});
  const auto physical = MakeNode<NupaPCell>();
  physical->m_rowRange = {1, 1};
  physical->m_colRange = {1, 2};

  // The physical cell is not entered itself. It empties the two slots of its range, while the
  // merged cell keeps the others.
  m_grid.FillCellMap(physical);

  EXPECT_EQ(m_grid.CellAt(1, 0), merged);
  EXPECT_EQ(m_grid.CellAt(0, 1), merged);
  EXPECT_EQ(m_grid.CellAt(1, 1), nullptr);
  EXPECT_EQ(m_grid.CellAt(2, 1), nullptr);
}

TEST_F(Grid, NeighboursShareTheirBorder) {
  const _LS_LINEATTR solid{L_LINE_SINGLE, 20, 0};
  m_grid.SetCellBorders(1, 0, {solid, solid, solid, solid});
  // L_LINE_NOSET leaves a side as it was, so the right side stays solid. L_LINE_NONE does replace
  // it, and its width and colour are reset, so 5 and 5 come back as 0 and L_C_DefBackground.
  m_grid.SetCellBorders(1, 0,
                        {.top = {L_LINE_NOSET}, .bottom = {L_LINE_NONE, 5, 5}, .left = solid, .right = {L_LINE_NOSET}});

  _LS_BORDER borders;
  m_grid.GetCellBorders(borders, 1, 1);
  EXPECT_EQ(borders.top, (_LS_LINEATTR{L_LINE_NONE, 0, L_C_DefBackground}));
  m_grid.GetCellBorders(borders, 2, 0);
  EXPECT_EQ(borders, (_LS_BORDER{.left = solid}));
  // Column 3 is outside the grid. The call leaves its argument alone, so the left border is still
  // the one read for column 2.
  m_grid.GetCellBorders(borders, 3, 0);
  EXPECT_EQ(borders.left, solid);
}

}  // namespace
