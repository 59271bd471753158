/*
 * Tests tables by drawing a grid as text, changing it, and comparing the new drawing, the sizes
 * and the borders. Many tests then run the table's own consistency check, which must report
 * nothing, so cells, grid map and shapes have to stay in step through a change. Further tests
 * build tables from loose nodes or a physical table, move edges, and take tables apart. The
 * fixture's owner holds the nodes for the length of a test.
 */
#include <gmock/gmock.h>

#include <functional>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NodeRows.h"
#include "Nupa/table/NupaLPicture.h"
#include "TableSketch.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr OverlapLimits kLimits{80, 80, 90, 90};

class Table : public testing::Test {
  ScopedNodeOwner m_owner;
};

NupaNodePtr AddChild(NupaNode& parent, NodeType type, const tagRECT& box) {
  const NupaNodePtr child = CreateChildNode(parent, type);
  child->m_shape = NupaShape(box);
  return child;
}

// Without what every node is checked for.
std::vector<std::string> Findings(NupaLTable& table, bool exact = true) {
  NodeCheckSetting setting;
  setting.exactGridCheck = exact;
  CheckList common, all;
  // The qualified call skips the table's override and runs the base check alone. Its number of
  // findings is then dropped from the front of the full list, which relies on the override
  // reporting the common findings first.
  table.NupaNode::Check(setting, common);
  table.Check(setting, all);
  std::vector<std::string> messages;
  for (auto finding = std::next(all.begin(), std::ssize(common)); finding != all.end(); ++finding) {
    messages.push_back(finding->message);
  }
  return messages;
}

TEST_F(Table, CheckReportsEachKindOfFault) {
  const struct {
    std::function<void(NupaLTable&)> plant;
    std::vector<std::string> findings;
  } cases[] = {
      {[](NupaLTable&) {}, {}},
      {[](NupaLTable& t) { CellAt(t, 0, 0)->m_rowRange.high = 1; },
       {"Incorrect cell range", "Inconsictent data struture in table"}},
      {[](NupaLTable& t) { CellAt(t, 0, 0)->m_col = 1; }, {"Incorrect cell position"}},
      {[](NupaLTable& t) {
         CellAt(t, 1, 0)->SetGridRanges({0, 0}, {0, 0});
       },
       {"Overlapped cell ranges", "Incorrect shape of Cell", "Inconsictent data struture in table",
        "Bad colRange of Cell"}},
      {[](NupaLTable& t) { t.m_shape.ExtendRight(-1); },
       {"Incorrect table size", "Incorrect table grid", "Incorrect table grid"}},
      {[](NupaLTable& t) { CellAt(t, 0, 0)->m_shape.rects.clear(); }, {"Irregular Cell"}},
      {[](NupaLTable& t) { t.m_list.pop_back(); }, {"Bad data structure"}},
  };
  for (const auto& [plant, findings] : cases) {
    // Planting damages the table, so each case starts from a new one. Findings are compared as a
    // whole list, including their order and repeats.
    const auto table = SketchTable({"ab"}, {50, 60}, {40});
    plant(*table);
    EXPECT_EQ(Findings(*table), findings);
  }
}

TEST_F(Table, SimplifyingMergesWhatAReaderSeesAsOne) {
  // A thin column or row goes to a neighbour when no cell of its own stands in the way: in ABB
  // with widths 100, 15, 100 the second and third columns become 115. In ABC the 15 stays, because
  // B has text there. An empty column is absorbed whatever its width, here 100 + 50 = 150. When
  // two rows merge, the lower cell's letter survives, so AB over CD becomes CD.
  const struct {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int32_t> widths, heights;
    std::string expected;
    std::vector<int32_t> expectedWidths, expectedHeights;
  } cases[] = {
      {"sliver column", {"ABB"}, {100, 15, 100}, {50}, "AB", {100, 115}, {50}},
      {"sliver at the right", {"ABB"}, {100, 100, 10}, {50}, "AB", {100, 110}, {50}},
      {"sliver with text of its own", {"ABC"}, {100, 15, 100}, {50}, "ABC", {100, 15, 100}, {50}},
      {"only column", {"A"}, {5}, {50}, "A", {5}, {50}},
      {"empty column", {"Ab", "Cd"}, {100, 50}, {50, 60}, "C", {150}, {110}},
      {"text over text", {"AB", "CD"}, {100, 100}, {50, 60}, "CD", {100, 100}, {110}},
      {"text on alternate sides", {"Ab", "cD"}, {100, 100}, {50, 60}, "Ab/cD", {100, 100}, {50, 60}},
      {"text of different widths", {"AA", "BC"}, {100, 100}, {50, 60}, "AA/BC", {100, 100}, {50, 60}},
      {"sliver row", {"AA", "AA", "BC"}, {100, 100}, {50, 10, 60}, "AA/BC", {100, 100}, {50, 70}},
      {"low last row", {"AA", "BC"}, {100, 100}, {50, 5}, "AA/BC", {100, 100}, {50, 5}},
      {"hemmed-in row", {"AA", "BC", "DD"}, {90, 90}, {50, 5, 50}, "AA/BC/DD", {90, 90}, {50, 5, 50}},
      {"no rows", {}, {5, 5}, {}, "", {5, 5}, {}},
      {"no columns", {"", "", ""}, {}, {5, 50, 50}, "", {}, {105}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto table = SketchTable(c.rows, c.widths, c.heights);
    // Merging may move text between cells but must not lose any, so the paragraphs are counted
    // before and after.
    const size_t paragraphs = CollectNodesOfType(*table, NodeType::Para).size();

    table->SimplifyGrid();

    EXPECT_EQ(Sketch(*table), c.expected);
    EXPECT_EQ(table->m_grid.columnWidths, c.expectedWidths);
    EXPECT_EQ(table->m_grid.rowHeights, c.expectedHeights);
    EXPECT_EQ(CollectNodesOfType(*table, NodeType::Para).size(), paragraphs);
    EXPECT_THAT(Findings(*table, /*exact=*/false), IsEmpty());
  }
}

TEST_F(Table, ALineOrAColourKeepsRowsApart) {
  // Without a mark these two rows would merge like any text over text of equal width. The second
  // mark is a line at the right of the lower row alone: a difference at the side is enough, it
  // need not lie between the rows.
  const std::function<void(NupaLTable&)> marks[] = {
      [](NupaLTable& t) { t.m_grid.horizontalBorders[1][0] = kThinLine; },
      [](NupaLTable& t) { t.m_grid.verticalBorders[1][1] = kThinLine; },
      [](NupaLTable& t) { CellAt(t, 0, 0)->m_backgroundColor = 0xFF; },
  };
  for (const auto& mark : marks) {
    const auto table = SketchTable({"A", "B"}, {100}, {50, 50});
    mark(*table);
    table->SimplifyGrid();
    EXPECT_EQ(Sketch(*table), "A/B");
  }
}

TEST_F(Table, ASliverLeavesItsLineAndTakesItsPartnersLook) {
  const auto table = SketchTable({"AAB"}, {100, 10, 100}, {50});
  // The line on the right lies inside the merged cell A, between its wide column and the sliver.
  // After the merge it must appear at the outer edge of the 110 wide column, and the top line, set
  // on the wide part alone, must hold for the whole.
  table->m_grid.SetCellBorders(0, 0, {.top = kThinLine, .right = kThinLine});
  for (const int32_t column : {0, 1}) table->m_grid.SetCellBackground(0xFF, column, 0);

  table->SimplifyGrid();

  ASSERT_EQ(Sketch(*table), "AB");
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(110, 100));
  EXPECT_EQ(BordersAt(*table, 0, 0).right, kThinLine);
  EXPECT_EQ(BordersAt(*table, 0, 0).top, kThinLine);
  EXPECT_EQ(table->m_grid.GetCellBackground(0, 0), 0xFFu);
}

TEST_F(Table, MergedRowsKeepTheirTextFromTopToBottom) {
  const auto table = SketchTable({"A", "B"}, {100}, {50, 60});

  table->m_grid.RemoveRow(1);

  const auto cell = CellAt(*table, 0, 0);
  ASSERT_EQ(cell->m_list.size(), 2u);
  // The upper paragraph starts at the origin's y of 200 and the lower one at 250, so this shows
  // that the upper text stays first.
  EXPECT_EQ(cell->m_list.front()->Box().top, 200);
  EXPECT_THAT(Findings(*table), IsEmpty());
}

TEST_F(Table, TheGridTurnsWithThePage) {
  const struct {
    _LE_ROTATION turn;
    std::string sketch;
    tagPOINT slotOfA;
    // The pointer to member names the side on which the left line of cell a must end up; for a
    // right turn that is the top.
    _LS_LINEATTR _LS_BORDER::*side;
  } cases[] = {{L_ROT_RIGHT, "da/eb/cc", {1, 0}, &_LS_BORDER::top},
               {L_ROT_LEFT, "cc/be/ad", {0, 2}, &_LS_BORDER::bottom},
               {L_ROT_MIRRORED, "cba/ced", {2, 0}, &_LS_BORDER::right}};
  for (const auto& [turn, sketch, slotOfA, side] : cases) {
    const auto table = SketchTable({"abc", "dec"}, {10, 20, 30}, {40, 50});
    table->m_grid.SetCellBorders(0, 0, {.left = kThinLine});

    table->ChangeOrientation(turn, {1000, 1000});

    EXPECT_EQ(Sketch(*table), sketch);
    EXPECT_EQ(BordersAt(*table, slotOfA.x, slotOfA.y).*side, kThinLine);
    EXPECT_THAT(Findings(*table), IsEmpty());
    // The argument is the orientation to reach and not a further turn, so L_ROT_NONE restores the
    // original grid from each of the three.
    table->ChangeOrientation(L_ROT_NONE, {1000, 1000});
    EXPECT_EQ(Sketch(*table), "abc/dec");
  }
}

TEST_F(Table, AnEdgeResizesTheColumnsUnlessItShowsALine) {
  const auto table = SketchTable({"ab"}, {10, 30}, {40});
  table->m_grid.SetCellBorders(1, 0, {.right = kThinLine});

  // The columns shrink from the edge inwards: 30 becomes 25, then the 25 taken at the left uses up
  // the 10 and leaves 10 of the 25. Growing by 7 at the right would move the visible line, so it
  // goes to the indent, and the last 2 are taken from there first, which leaves 5.
  table->ExtendRight(-5);
  table->ExtendLeft(-25);
  table->ExtendRight(7);
  table->ExtendRight(-2);

  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(0, 10));
  EXPECT_EQ(table->m_rightIndent, 5);
  EXPECT_EQ(table->Box(), (tagRECT{125, 200, 135, 240}));
  EXPECT_EQ(CellAt(*table, 1, 0)->Box(), table->Box());
}

TEST_F(Table, ACellsEdgeMovesOrClipsItsContents) {
  const auto cell = MakeNode<NupaLCell>();
  cell->m_shape = NupaShape(tagRECT{100, 100, 500, 400});
  const auto near = AddChild(*cell, NodeType::Para, {104, 100, 500, 200});
  const auto far = AddChild(*cell, NodeType::Para, {120, 200, 500, 300});
  const auto outside = AddChild(*cell, NodeType::Picture, {100, 300, 105, 400});

  // The cell's left edge moves to 110. The near paragraph starts within the lost strip and is set
  // to the new edge, the far one shifts by the full 10, and the picture, which ends at 105 before
  // the new edge, stays put.
  cell->ExtendLeft(-10);

  EXPECT_THAT((std::array{near->Box().left, far->Box().left, outside->Box().left}), ElementsAre(110, 130, 100));
}

TEST_F(Table, APictureIsCroppedOnlyWhenTheRoomAroundItIsUsedUp) {
  const auto picture = MakeNode<NupaLPicture>();
  picture->m_shape = NupaShape(tagRECT{100, 100, 500, 400});
  picture->m_leftIndent = picture->m_rightIndent = picture->m_spaceAfter = 20;

  // Room is used before the image is cut: 30 at the left takes the indent of 20 and crops 10.
  // Growing at the right adds to the indent and leaves the image alone. No room was set above, so
  // the top is cropped by the full 5, while the bottom loses just its space.
  picture->ExtendLeft(-30);
  picture->ExtendRight(30);
  picture->ExtendTop(-5);
  picture->ExtendBottom(-20);

  EXPECT_EQ(picture->m_shape, NupaShape(tagRECT{110, 105, 500, 400}));
  EXPECT_THAT((std::array{picture->m_leftIndent, picture->m_rightIndent, picture->m_spaceAfter}),
              ElementsAre(0, 50, 0));
}

TEST_F(Table, SmallOverlapsAreCutInTheMiddle) {
  // The cut falls halfway: an overlap from 900 to 1000 is split at 950. Where both directions
  // overlap by 20, as at the corner, cutting the columns at 990 is enough and the heights stay. An
  // overlap of 30 on a rectangle 100 wide is refused, and then both shapes must be unchanged.
  const struct {
    tagRECT a, b;
    bool resolved;
    tagRECT cutA, cutB;
  } cases[] = {
      {{0, 0, 1000, 300}, {900, 0, 1900, 300}, true, {0, 0, 950, 300}, {950, 0, 1900, 300}},
      {{0, 960, 900, 2000}, {0, 0, 900, 1000}, true, {0, 980, 900, 2000}, {0, 0, 900, 980}},
      {{0, 0, 1000, 1000}, {980, 980, 2000, 2000}, true, {0, 0, 990, 1000}, {990, 980, 2000, 2000}},
      {{0, 0, 100, 300}, {70, 0, 1000, 300}, false, {0, 0, 100, 300}, {70, 0, 1000, 300}},
  };
  for (const auto& c : cases) {
    NupaShape a(c.a), b(c.b);
    EXPECT_EQ(ResolveShapeOverlap(a, b, kLimits), c.resolved);
    EXPECT_EQ(a.boundingRect, c.cutA);
    EXPECT_EQ(b.boundingRect, c.cutB);
  }
}

TEST_F(Table, NodesSideBySideBecomeCells) {
  const auto area = MakeNode<NupaLArea>();
  AddChild(*area, NodeType::TextLine, {100, 100, 900, 200});
  AddChild(*area, NodeType::TextLine, {100, 300, 400, 400});
  AddChild(*area, NodeType::TextLine, {400, 300, 900, 400});
  const auto table = MakeNode<NupaLTable>();

  table->BuildFromNodes(area->m_list, kLimits);

  // The lower nodes meet at x 400, which makes two columns, and the upper line spans both. The
  // space from 200 to 300 becomes a row without cells. The new cells have no letter, hence '#'.
  EXPECT_EQ(Sketch(*table), "##/../##");
  EXPECT_THAT(area->m_list, IsEmpty());
  EXPECT_THAT(Findings(*table), IsEmpty());
}

TEST_F(Table, NodesThatOverlapTooMuchGoBackToTheirParent) {
  const auto area = MakeNode<NupaLArea>();
  const auto first = AddChild(*area, NodeType::TextLine, {100, 100, 900, 900});
  const auto second = AddChild(*area, NodeType::TextLine, {300, 300, 1100, 1100});
  const auto table = MakeNode<NupaLTable>();

  table->BuildFromNodes(area->m_list, kLimits);

  EXPECT_THAT(table->m_list, IsEmpty());
  // The nodes are handed back in reverse order, which this check pins down.
  EXPECT_THAT(area->m_list, ElementsAre(second, first));
  EXPECT_EQ(first->m_Parent, area);
}

TEST_F(Table, FlatteningKeepsTheLinesAndTheHostsOtherContent) {
  const auto table = SketchTable({"ah"}, {100, 200}, {100});
  table->m_grid.SetCellBorders(0, 0, {.left = kThinLine});
  // The nested grid fills its host exactly: 50 + 150 wide, 30 + 70 high, at the same corner. Its
  // lines therefore split the outer column and row, and cell a has to stretch over both new rows
  // and keep its left line in the second.
  const auto nested = SketchTable({"bc", "de"}, {50, 150}, {30, 70}, {200, 200});
  nested->m_grid.SetCellBorders(1, 0, {.bottom = kThinLine});
  AppendChildNode(*CellAt(*table, 1, 0), nested);
  const auto note = AddChild(*CellAt(*table, 1, 0), NodeType::Para, {240, 240, 390, 290});

  table->FlattenNestedTables();

  ASSERT_EQ(Sketch(*table), "abc/ade");
  EXPECT_THAT(Findings(*table), IsEmpty());
  EXPECT_EQ(BordersAt(*table, 0, 1).left, kThinLine);
  EXPECT_EQ(BordersAt(*table, 2, 1).top, kThinLine);
  EXPECT_EQ(BordersAt(*table, 1, 1).top.type, L_LINE_NONE);
  // Cell e covers 250 to 400 across and 230 to 300 down, so it holds most of the note, which
  // reaches just 10 units into d.
  EXPECT_EQ(note->m_Parent, CellAt(*table, 2, 1));
}

// A host leaves the table even when its nested table has no cells; what else it held goes to the nearest cell.
TEST_F(Table, AHostWhoseNestedTableHasNoCellsLeavesTheTable) {
  const auto table = SketchTable({"ah"}, {100, 200}, {100});
  const auto host = CellAt(*table, 1, 0);
  const auto nested = MakeNode<NupaLTable>();
  nested->m_shape = host->m_shape;
  AppendChildNode(*host, nested);
  const auto note = AddChild(*host, NodeType::Para, {240, 240, 390, 290});

  table->FlattenNestedTables();

  // The host's column stays in the grid as an empty slot; the table is not narrowed.
  EXPECT_EQ(Sketch(*table), "a.");
  EXPECT_THAT(table->m_list, ElementsAre(CellAt(*table, 0, 0)));
  EXPECT_EQ(note->m_Parent, CellAt(*table, 0, 0));
}

// With no cell left to take it in, what else the host held leaves the table, and stays on the page right after it.
TEST_F(Table, AnOnlyHostLeavesItsTableAndItsContentBesideIt) {
  const auto area = MakeNode<NupaLArea>();
  const auto table = SketchTable({"h"}, {300}, {100});
  AppendChildNode(*area, table);
  // A later sibling makes the position visible: the note has to land between the table and this
  // paragraph, not at the end of the area.
  const auto after = AddChild(*area, NodeType::Para, {100, 300, 400, 350});
  const auto host = CellAt(*table, 0, 0);
  const auto nested = MakeNode<NupaLTable>();
  nested->m_shape = host->m_shape;
  AppendChildNode(*host, nested);
  const auto note = AddChild(*host, NodeType::Para, {140, 140, 390, 190});

  table->FlattenNestedTables();

  EXPECT_THAT(table->m_list, IsEmpty());
  EXPECT_EQ(CellAt(*table, 0, 0), nullptr);
  EXPECT_THAT(area->m_list, ElementsAre(table, note, after));
}

TEST_F(Table, APhysicalTableGivesItsGridAndSharesItsContents) {
  const auto physical = MakeNode<NupaPTable>();
  physical->m_shape = NupaShape(tagRECT{100, 100, 300, 200});
  physical->m_grid.Resize(1, 2);
  physical->m_grid.rowHeights = {100};
  physical->m_grid.columnWidths = {50, 150};
  physical->m_grid.SetCellBorders(1, 0, {.right = kThinLine});
  const auto source = AddChild(*physical, NodeType::PCell, physical->Box()).As<NupaPCell>();
  source->m_rowRange = {0, 0};
  source->m_colRange = {0, 1};
  source->m_row = source->m_col = 0;
  const auto word = CreateChildNode(*source, NodeType::Word);
  const auto table = MakeNode<NupaLTable>();

  table->BuildFromPTable(physical);
  // Building from the same physical table again must not double anything: there is still one cell
  // and one entry in m_pTables.
  table->BuildFromPTable(physical);

  EXPECT_THAT(Findings(*table), IsEmpty());
  EXPECT_THAT(table->m_list, ElementsAre(source->m_lCell));
  EXPECT_THAT(table->m_pTables, ElementsAre(physical));
  EXPECT_THAT(CellAt(*table, 1, 0)->m_list, ElementsAre(word));
  // The word is listed in the logical cell but keeps its physical parent, so a node's parent need
  // not be the cell that lists it.
  EXPECT_EQ(word->m_Parent, source);
  EXPECT_EQ(BordersAt(*table, 1, 0).right, kThinLine);

  CreateChildNode(*physical, NodeType::PCell);  // without a place in the grid
  // A physical cell without a row and column is passed over, and the grid stays as it was.
  table->BuildFromPTable(physical);
  EXPECT_EQ(Sketch(*table), "##");
}

TEST_F(Table, ACopyHasTheGridButEmptyCells) {
  const auto source = SketchTable({"AA", "BC"}, {50, 60}, {10, 20});
  source->m_grid.SetCellBorders(1, 1, {.top = kThinLine});
  const auto copy = SketchTable({"x"}, {5}, {5});

  // The target's former grid and cell are replaced completely. The letters come along with the
  // cells, but the paragraphs that the capitals stand for do not.
  copy->CopyTable(source);

  EXPECT_EQ(Sketch(*copy), "AA/BC");
  EXPECT_EQ(BordersAt(*copy, 1, 0).bottom, kThinLine);
  EXPECT_THAT(Findings(*copy), IsEmpty());
  NodeList contents;
  copy->CollectCellContents(contents);
  EXPECT_THAT(contents, IsEmpty());
}

TEST_F(Table, CleaningUpLeavesTheAreasContentsInTheCells) {
  const auto page = CreateNupaNode(NodeType::PhysPage);
  const auto table = SketchTable({"a"}, {100}, {100});
  const auto area = CreateChildNode<NupaLArea>(*CellAt(*table, 0, 0));
  // The zone belongs to the page while the area refers to it, so removing the area has to take the
  // zone off the page as well.
  area->m_pZone = CreateChildNode<NupaPZone>(*page);
  const auto paragraph = CreateChildNode(*area, NodeType::Para);
  CreateChildNode(*table, NodeType::RuleLine);

  table->CleanupCellAreas();

  EXPECT_THAT(table->m_list, ElementsAre(paragraph->m_Parent));
  EXPECT_THAT(CellAt(*table, 0, 0)->m_list, ElementsAre(paragraph));
  EXPECT_THAT(page->m_list, IsEmpty());
}

TEST_F(Table, AGivenUpTableHandsItsAreasToTheColumn) {
  const auto column = MakeNode<NupaLColumn>();
  const auto tableArea = MakeNode<NupaLArea>();
  column->AddArea(tableArea);
  const auto table = CreateChildNode<NupaLTable>(*tableArea);
  const auto first = CreateChildNode<NupaLArea>(*table);
  const auto second = CreateChildNode<NupaLArea>(*table);

  table->AttachToContainer();

  // The table's areas follow the area that held the table, in reverse of their order in the table.
  EXPECT_THAT(column->m_areas, ElementsAre(tableArea, second, first));
  EXPECT_THAT(tableArea->m_list, IsEmpty());
}

TEST_F(Table, NodesAreArrangedInRows) {
  // Boxes share a row when they overlap in height by more than the tolerance: an overlap of 4 puts
  // left 10 before 200 at tolerance 0, but makes two rows at 5. Side overlap up to half the
  // narrower box is accepted, 50 of 100, while 51 gives false. In that case the clashing row is
  // still sorted, but the row after it keeps its incoming order, 300 before 1.
  const struct {
    std::vector<tagRECT> boxes;
    int32_t tolerance;
    bool clean;
    std::vector<int32_t> lefts;
  } cases[] = {
      {{}, 0, true, {}},
      {{{5, 40, 90, 60}, {200, 0, 300, 30}, {10, 26, 100, 35}}, 0, true, {10, 200, 5}},
      {{{200, 0, 300, 30}, {10, 26, 100, 35}}, 5, true, {200, 10}},
      {{{50, 0, 200, 30}, {0, 5, 100, 30}}, 0, true, {0, 50}},
      {{{49, 0, 200, 30}, {0, 5, 100, 30}, {300, 50, 400, 90}, {1, 51, 99, 90}}, 0, false, {0, 49, 300, 1}},
  };
  for (const auto& [boxes, tolerance, clean, lefts] : cases) {
    const auto frame = CreateNupaNode(NodeType::Frame);
    for (const tagRECT& box : boxes) AddChild(*frame, NodeType::Area, box);

    EXPECT_EQ(ArrangeNodeRows(frame->m_list, tolerance), clean);

    std::vector<int32_t> order;
    for (const NupaNodePtr& node : frame->m_list) order.push_back(node->Box().left);
    EXPECT_EQ(order, lefts);
  }
}

}  // namespace
