/*
 * Lays out small pages from boxes written as left, top, right, bottom and checks how they turn
 * into a table. Nodes are first grouped into bands, whose edges give the lines of a cell grid;
 * rule lines, borders and background colours then go into that grid. The finished table is finally
 * wrapped in an area that gets its own zone. Cells and their colours are addressed by column
 * before row, while the vertical borders are indexed by row before line.
 */
#include "DetectorFixture.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/tables/CellBands.h"
#include "ReadOrder/tables/ConvertTable2Area.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

using testing::ElementsAre;

constexpr uint32_t kGrey = 0xC0C0C0;

class LayoutTable : public DetectorFixture {
 protected:
  Ref<NupaLArea> Text(const tagRECT& box) { return page.Text("text", box); }
  static Ref<NupaLTable> TableOf(const NodeList& nodes, const NupaShape& region = {}) {
    return CreateTableFromFrame(nodes, region, L_C_DefBackground, false);
  }
};

TEST_F(LayoutTable, BandsChainOverlapsAndPartWhatTouches) {
  const NodeList nodes{page.Text("c", {300, 10, 400, 20}), page.Text("a", {10, 10, 300, 20}),
                       page.Text("b", {20, 30, 50, 40}), page.Text("b2", {100, 35, 200, 60}), MakeNode<NupaLArea>()};
  // The last node has no box and must show up in no band. As columns, a (10 to 300) covers b and
  // b2, while c begins at 300, where a ends, and so opens a band of its own.
  const auto outlines = [&](BandAxis axis) {
    std::vector<std::string> bands;
    for (const NodeList& band : GroupNodesIntoBands(nodes, axis)) bands.push_back(page.OutlineOf(band));
    return bands;
  };
  EXPECT_THAT(outlines(BandAxis::Columns), ElementsAre("a b b2", "c"));
  EXPECT_THAT(outlines(BandAxis::Rows), ElementsAre("c a", "b b2"));
}

TEST_F(LayoutTable, GapsMakeTheGridAndATallCellSpansRows) {
  // The gap from 300 to 310 puts a column line at 305, and the one from 201 to 210 a row line at
  // 205, the half being dropped.
  const auto tall = Text({310, 100, 500, 400});
  const auto frame = MainFrame({Text({100, 100, 300, 201}), Text({100, 210, 300, 400}), tall});

  const auto table = TableOf(frame->m_list);

  ASSERT_TRUE(table);
  const CellGrid& grid = table->m_grid;
  EXPECT_THAT(grid.ColumnLines(100), ElementsAre(100, 305, 500));
  EXPECT_THAT(grid.RowLines(100), ElementsAre(100, 205, 400));
  EXPECT_EQ(table->m_list.size(), 3u);
  EXPECT_EQ(grid.CellAt(1, 0), grid.CellAt(1, 1));
  // The cell fills its slots up to the grid lines, so it begins at 305, while the text inside
  // keeps its own left edge at 310.
  EXPECT_EQ(grid.CellAt(1, 0)->Box(), (tagRECT{305, 100, 500, 400}));
  EXPECT_EQ(grid.CellAt(1, 0)->m_list.front()->Box(), tall->Box());
  EXPECT_EQ(grid.horizontalBorders[1][1].type, _LE_LINETYPE{});
  // TableOf passes false as the last argument, which leaves the source nodes in their frame.
  EXPECT_EQ(tall->m_Parent, frame);
}

TEST_F(LayoutTable, LineLiesTightAgainstAPicture) {
  const auto table = TableOf({page.Picture("picture", {100, 100, 300, 200}), Text({400, 100, 500, 200})});
  // Between two texts the gap from 300 to 400 would be halved at 350; a picture keeps the line at
  // its own edge.
  EXPECT_THAT(table->m_grid.ColumnLines(100), ElementsAre(100, 300, 500));
}

TEST_F(LayoutTable, RefusalLeavesNothingBehind) {
  const auto userMade = Text({400, 100, 500, 200});
  userMade->m_pZone->m_Origin = L_ZO_USER;
  const NodeList regions[] = {
      {page.RuleLine("line", {100, 100, 900, 110})},
      {Text({100, 100, 300, 300}), Text({200, 200, 400, 400})},
      {Text({100, 100, 300, 300}), Text({200, 200, 400, 400}), Text({600, 100, 900, 400})},
      {Text({100, 100, 300, 200}), page.Area("table", {400, 100, 500, 200}, L_ZONE_TABLE)},
      {Text({100, 100, 300, 200}), userMade},
  };
  // Counted once the regions exist, so an equal count after each refusal shows that whatever the
  // attempt built has been released again.
  const int64_t nodes = LiveNodeCount();
  for (const NodeList& region : regions) {
    EXPECT_FALSE(CreateTableFromFrame(region, {}, L_C_DefBackground, true));
    EXPECT_FALSE(region.front()->m_Parent);
    EXPECT_EQ(LiveNodeCount(), nodes);
  }
}

TEST_F(LayoutTable, RuleLinesBordersAndColoursGoIntoTheGrid) {
  const auto box = page.BorderedFrame({Text({100, 100, 300, 400})});
  const auto shade = page.Frame({600, 100, 700, 400}, {});
  shade->m_backgroundColor = kGrey;
  // The line is 20 wide, so its middle at 400 is the grid line, and its end at 401 runs one past
  // the region.
  const auto line = page.RuleLine("line", {390, 100, 410, 401});

  const auto table = TableOf({box, line, Text({500, 100, 600, 400}), shade}, NupaShape(tagRECT{100, 100, 700, 400}));

  const CellGrid& grid = table->m_grid;
  ASSERT_THAT(grid.ColumnLines(100), ElementsAre(100, 300, 400, 600, 700));
  _LS_BORDER borders;
  grid.GetCellBorders(borders, 0, 0);
  EXPECT_EQ(borders, box->m_border);
  // Row 0, third column line, the one at 400.
  EXPECT_EQ(grid.verticalBorders[0][2], line->m_lineAttr);
  EXPECT_EQ(grid.GetCellBackground(3, 0), kGrey);
  EXPECT_EQ(grid.CellAt(3, 0)->GetBackgroundColor(), kGrey);
  EXPECT_EQ(grid.GetCellBackground(2, 0), L_C_DefBackground);
}

TEST_F(LayoutTable, WhatStartsBeforeTheTableIsCutAtItsCorner) {
  const auto shade = page.Frame({10, 10, 200, 200}, {});
  shade->m_backgroundColor = kGrey;
  // Cut at the corner, the shade covers 100 to 200 both ways and splits each axis there. The rule
  // line ends at 50, above the region, and adds no row.
  const auto table = TableOf({Text({100, 100, 300, 400}), shade, page.RuleLine("line", {20, 40, 301, 50})},
                             NupaShape(tagRECT{100, 100, 300, 400}));

  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(100, 100));
  EXPECT_THAT(table->m_grid.rowHeights, ElementsAre(100, 200));
  // The text spans all four slots, so there is one cell, and it takes the colour of the shade that
  // covers only its first slot.
  EXPECT_EQ(table->m_list.size(), 1u);
  EXPECT_EQ(table->m_list.front()->GetBackgroundColor(), kGrey);
}

TEST_F(LayoutTable, EdgeSpanNeedsOneLineAndSomeSlot) {
  CellGrid grid;
  grid.Resize(3, 3);
  grid.columnWidths = {100, 100, 100};
  grid.rowHeights = {50, 50, 50};
  using Span = CellGrid::EdgeSpan;
  const std::pair<tagRECT, std::optional<Span>> cases[] = {
      {{95, 0, 105, 100}, Span{1, {0, 1}}},  {{100, 0, 100, 300}, Span{1, {0, 2}}},
      {{95, 50, 200, 100}, Span{1, {1, 1}}}, {{310, 0, 320, 50}, Span{3, {0, 0}}},
      {{95, 0, 205, 100}, std::nullopt},     {{110, 0, 150, 100}, std::nullopt},
      {{95, 10, 105, 120}, Span{1, {2, 3}}}, {{95, 50, 105, 50}, std::nullopt},
  };
  for (const auto& [band, span] : cases) EXPECT_EQ(grid.FindVerticalEdgeSpan(band), span) << band.left;
  EXPECT_EQ(grid.FindHorizontalEdgeSpan({100, 45, 300, 55}), (Span{1, {1, 2}}));
}

TEST_F(LayoutTable, AreaWrapsTheTableWithItsBordersAndGetsAZone) {
  const auto text = Text({100, 100, 300, 400});
  text->m_language = 7;
  const auto main = MainFrame({page.BorderedFrame({text, Text({400, 100, 500, 400})})});
  const auto table = CreateTableFromFrame(main->m_list, {}, kGrey, true);
  // The last argument was true, so the source nodes have left the frame.
  EXPECT_TRUE(main->m_list.empty() && main->m_frames.empty());

  const auto area = ConvertTable2Area(rod, table);

  EXPECT_TRUE(area->IsTable() && area->HasMark(LAT_Synthetic));
  // The area reaches 10 above and below the texts, whereas the zone below keeps to the box of the
  // table.
  EXPECT_EQ(area->Box(), (tagRECT{100, 90, 500, 410}));
  EXPECT_EQ(area->GetBackgroundColor(), L_C_DefBackground);
  EXPECT_EQ(area->m_pZone->m_Parent, page.physPage);
  EXPECT_EQ(area->m_pZone->Box(), table->Box());
  EXPECT_EQ(area->m_pZone->m_language, 7);
  EXPECT_EQ(FindFirstNode<NupaPTable>(*area->m_pZone)->m_list.size(), 2u);
}

}  // namespace
