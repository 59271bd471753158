/*
 * Exercises the containers of the logical layout: frames, bands (multi-columns) and columns, as
 * well as the rule lines in them. A container keeps its children in m_list and repeats them in
 * side lists such as m_areas, m_frames and m_columns, and many tests check that these agree after
 * nodes are added, moved, merged or detached. Others cover shapes that follow their contents,
 * reading order, and measurements taken from boxes. Nodes move between containers, so a node added
 * to a second one leaves the child list of the first.
 */
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "support/LayoutBuilder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Rows are 400 wide and 90 high with a gap of 10, so neighbouring rows never touch.
constexpr tagRECT Row(int row) { return {100, 100 * row, 500, 100 * row + 90}; }

TEST(LayoutContainer, DirectionsAreMergedFromWhereTheNodesCameFrom) {
  LayoutBuilder page;
  const auto picture = page.Picture("picture", Row(1));
  // The direction is set on the picture's former parent, and the new column still picks it up; the
  // orientation comes from the picture itself.
  page.Frame({picture})->m_txtDirection = L_TD_RIGHT_TO_LEFT;
  picture->m_orientation = L_ROT_MIRRORED;

  const auto column = page.Column({picture});
  EXPECT_EQ(column->m_txtDirection, L_TD_RIGHT_TO_LEFT);
  EXPECT_EQ(column->m_orientation, L_ROT_MIRRORED);
  // An area without a direction leaves the column's direction alone, whereas the text area added
  // next resets it to unknown.
  column->AddArea(page.Picture("undirected", Row(2)));
  EXPECT_EQ(column->m_txtDirection, L_TD_RIGHT_TO_LEFT);
  column->AddArea(page.Text("text", Row(3)));
  EXPECT_EQ(column->m_txtDirection, L_TD_UNKNOWN);
}

TEST(LayoutContainer, OnlyThePlainAddClearsTheOldSideList) {
  LayoutBuilder page;
  const auto a = page.Text("a", Row(1));
  const auto b = page.Text("b", Row(2));
  const auto from = page.Column({a, b});
  const auto to = page.Column({});
  to->AddArea(a);
  // Both calls move the node out of the old child list, but this one leaves a stale entry in the
  // old m_areas. It also enlarges the new column's shape, which AddArea does not do: the result is
  // Row(2) without Row(1).
  to->AddAreaGrowShape(b);
  EXPECT_EQ(page.Outline(*from), "Column()");
  EXPECT_EQ(page.OutlineOf(from->m_areas), "b");
  EXPECT_EQ(to->m_shape, NupaShape(Row(2)));
}

TEST(LayoutContainer, InsertedListsKeepTheirOrderExceptInAMultiColumn) {
  LayoutBuilder page;
  const auto sibling = page.Text("s", Row(1));
  const auto last = page.Text("z", Row(4));
  const NodeList nodes{page.Text("a", Row(2)), page.Text("b", Row(3))};

  const auto column = page.Column({sibling, last});
  // The return value is the last node inserted, so a caller can go on inserting behind it.
  EXPECT_EQ(column->InsertAreasAfter(nodes, sibling), nodes.back());
  EXPECT_EQ(page.OutlineOf(column->m_areas), "s a b z");
  EXPECT_EQ(column->m_list, column->m_areas);

  const auto frame = page.Frame({sibling, last});
  frame->InsertFramesAfter(nodes, sibling);
  EXPECT_EQ(page.OutlineOf(frame->m_frames), "s a b z");
  EXPECT_EQ(frame->m_list, frame->m_frames);

  const auto band = page.Band({sibling, last});
  // The band puts both nodes directly behind the sibling, one after the other, so "b" ends up in
  // front of "a".
  band->InsertFramesAfter(nodes, sibling);
  EXPECT_EQ(page.OutlineOf(band->m_frames), "s b a z");
  EXPECT_EQ(band->m_list, band->m_frames);
}

TEST(LayoutContainer, DetachingRemovesEmptiedContainersUpToTheFirstWithContent) {
  LayoutBuilder page;
  const auto area = page.Text("a", Row(1));
  const auto inner = page.Frame({page.Band({page.Column({area})})});
  const auto outer = page.Frame({page.Band({page.Column({inner})}), page.Text("b", Row(2))});

  // With true, the emptied column, band and inner frame go, then the column and band around them.
  // The outer frame still holds "b" and stays. The area's zone leaves its parent too.
  area->DetachFromParent(true);
  EXPECT_EQ(page.Outline(*outer), "Frame(b)");
  EXPECT_THAT(page.Findings(*outer), IsEmpty());
  EXPECT_FALSE(area->m_pZone->m_Parent);
}

TEST(LayoutContainer, ADetachedColumnLeavesBothListsAndSparesAnEmptiedFrame) {
  LayoutBuilder page;
  const auto column = page.Column({page.Text("a", Row(1))});
  const auto band = page.Band({column, page.Column({page.Text("b", Row(2))})});
  column->DetachFromParent(true);
  EXPECT_EQ(page.Outline(*band), "Band(Column(b))");
  EXPECT_THAT(page.Findings(*band), IsEmpty());
  // A detached column no longer counts as part of a band.
  EXPECT_EQ(column->m_Type, LCT_InFrameList);

  page.Add({page.Frame({column})});
  // Starting from a column directly in a frame, the emptied frame is left in place even with true.
  column->DetachFromParent(true);
  EXPECT_EQ(page.Outline(), "Frame()");
}

TEST(LayoutContainer, ColumnsAreDemotedDissolvedOrMerged) {
  LayoutBuilder page;
  std::vector<Ref<NupaLColumn>> columns;
  // The letter picks the row: "a" goes to Row(1) and "d" to Row(4).
  for (const char* name : {"a", "b", "c", "d"}) columns.push_back(page.Column({page.Text(name, Row(*name - 'a' + 1))}));
  const auto band = page.Band(ToNodeList(columns));

  // Removing a column keeps it whole but moves it from m_columns to m_frames. Dissolving it leaves
  // just its areas in m_frames, and merging moves the second column's areas into the first.
  band->RemoveColumn(columns[0]);
  band->DissolveColumn(columns[1]);
  band->MergeColumns(columns[2], columns[3]);
  EXPECT_EQ(page.OutlineOf(band->m_frames), "Column(a) b");
  EXPECT_EQ(page.OutlineOf(band->m_columns), "Column(c d)");
  EXPECT_EQ(columns[2]->Box(), Union(Row(3), Row(4)));
  EXPECT_THAT(page.Findings(*band), IsEmpty());
}

TEST(LayoutContainer, UpdateShapeFitsColumnsAndCapsDistances) {
  LayoutBuilder page;
  const auto area = page.Text("a", {100, 100, 500, 900});
  const auto column = page.Column({area});
  const auto band = page.Band({column, page.Column({page.Text("b", {600, 50, 1000, 900})})});
  // Shrinks the area behind the column's back, so column and band hold outdated boxes until
  // UpdateShape runs.
  area->m_shape = NupaShape(tagRECT{200, 100, 500, 700});
  area->m_distfromtext = {80, 80, 80, 80};
  band->ExtendBottom(100);

  // With true the bottoms do not shrink: the column keeps 900 and the band 1000, while the left
  // edges move in to 200. Distances are cut where they would leave the band: top 100 - 50 allows
  // 50, left 200 - 200 allows 0.
  band->UpdateShape(true);
  EXPECT_EQ(column->Box(), (tagRECT{200, 100, 500, 900}));
  EXPECT_EQ(band->Box(), (tagRECT{200, 50, 1000, 1000}));
  EXPECT_EQ(area->m_distfromtext, (_LS_MARGIN{.top = 50, .bottom = 80, .right = 80, .left = 0}));
  // With false the bottoms shrink to the contents: 700 for the column's area and 900 for the band,
  // because of "b".
  band->UpdateShape(false);
  EXPECT_EQ(std::pair(column->Box().bottom, band->Box().bottom), std::pair(700, 900));
}

TEST(LayoutContainer, UpdateShapeWithoutColumnsSpansTheFramesThemselves) {
  LayoutBuilder page;
  const auto placed = page.Text("placed", {100, 100, 500, 300});
  const auto other = page.Text("other", {600, 400, 900, 700});
  placed->m_distfromtext = {50, 50, 50, 50};
  const auto band = page.Band({placed, other});
  ASSERT_THAT(band->m_columns, IsEmpty());

  // The result is the plain union of both boxes; the distance of 50 around the first one does not
  // widen it.
  band->UpdateShape(false);
  EXPECT_EQ(band->m_shape, NupaShape(tagRECT{100, 100, 900, 700}));
}

TEST(LayoutContainer, ChildrenFollowAnEdgeOnlyAShortWayButAreAlwaysClipped) {
  const struct {
    // A step outwards of up to 200 takes the directly placed area along, and 201 leaves it behind.
    // The area in the column stays put in both cases. A step inwards of 50 cuts both to 1050.
    int32_t delta, placedLeft, flowLeft;
  } cases[] = {{200, 800, 1000}, {201, 1000, 1000}, {-50, 1050, 1050}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.delta);
    LayoutBuilder page;
    const auto placed = page.Text("placed", {1000, 100, 2000, 200});
    const auto flow = page.Text("flow", {1000, 300, 2000, 400});
    const auto frame = page.Frame({page.Band({page.Column({flow}), placed})});
    frame->ExtendLeft(test.delta);
    EXPECT_EQ(frame->Box().left, 1000 - test.delta);
    EXPECT_EQ(placed->Box().left, test.placedLeft);
    EXPECT_EQ(flow->Box().left, test.flowLeft);
  }
}

TEST(LayoutContainer, AreasAreFoundInReadingOrder) {
  LayoutBuilder page;
  const auto before = page.Text("before", Row(1));
  // Moves this area to the front of the reading order although it is last in the frame's list.
  before->m_placeAfter = false;
  const auto column = page.Column({page.Picture("picture", Row(2)), page.Frame({page.Text("framed", Row(3))})});
  const auto frame = page.Frame({page.Text("after", Row(5)), page.Band({page.Text("loose", Row(4)), column}), before});

  NodeList areas;
  frame->CollectTextAreas(areas);
  EXPECT_EQ(page.OutlineOf(areas), "before picture framed loose after");
  // The first text area is the one found in the column, not the head of the list collected above.
  EXPECT_EQ(page.Outline(*frame->FindFirstTextArea()), "framed");

  NodeList overlapping;
  // The box starts exactly where the picture ends, and touching is no overlap. The nested frame is
  // reported as a whole, and the areas outside the column are not reported.
  frame->CollectAreasOverlapping(NupaShape(tagRECT{0, Row(2).bottom, 200, 600}), overlapping);
  EXPECT_EQ(page.OutlineOf(overlapping), "Frame(framed)");
}

TEST(LayoutContainer, ALineNumberedPageHasExactlyItsTwoParts) {
  LayoutBuilder page;
  const auto numbers = page.Text("numbers", Row(1));
  const auto body = page.Frame({page.Text("body", Row(2))});
  const auto main = page.Frame({page.Band({page.Column({numbers}), page.Column({body})})});
  page.Add({main});
  // The flag on the body alone is not enough; the other area must also be marked as line numbers.
  body->m_frameTypeFlags = LFT_LineNumbered;
  EXPECT_FALSE(main->CollectLineNumberedAreas());

  numbers->m_areaType = LAT_LineNumbers;
  EXPECT_EQ(main->CollectLineNumberedAreas().body, body);
  // The pair can be asked for from the outer frame or from the body.
  EXPECT_EQ(body->CollectLineNumberedAreas().numbers, numbers);
  // Any further content beside the two parts makes the search fail.
  main->AddFrame(page.Text("third", Row(3)));
  EXPECT_FALSE(main->CollectLineNumberedAreas());
}

TEST(LayoutContainer, PlacedObjectsFormBandsAndColumns) {
  LayoutBuilder page;
  const auto frame = page.Frame({page.Text("low", {100, 500, 300, 600}), page.Text("left", {100, 100, 300, 300}),
                                 page.Text("right", {400, 200, 600, 500}), page.Picture("bar", {250, 0, 450, 4000}),
                                 page.Picture("dot", {700, 700, 700, 700})});
  std::vector<NupaShape> bands;
  // The bar is too long for its width; the dot has no sides to compare and takes part.
  EXPECT_EQ(frame->CollectFrameBands(bands, false, 20), 3);
  EXPECT_THAT(bands, ElementsAre(NupaShape(tagRECT{100, 100, 600, 500}), NupaShape(tagRECT{100, 500, 300, 600}),
                                 NupaShape(tagRECT{700, 700, 700, 700})));
  EXPECT_EQ(frame->CountAreaColumns(), 2);
}

TEST(LayoutRuleLine, IsMadeFromPhysicalLinesBordersAndPieces) {
  LayoutBuilder page;
  const auto physical = MakeNode<NupaPRuleLine>();
  physical->m_LineAttr.width = 4;
  physical->m_shape = NupaShape(tagRECT{100, 200, 900, 200});
  const auto line = MakeNode<NupaLRuleLine>();
  line->SetFromPRuleLine(*physical);
  // A width of 4 gives a box reaching 3 to either side of y = 200.
  EXPECT_EQ(line->Box(), (tagRECT{100, 197, 900, 203}));

  NodeList sides;
  CreateRuleLinesFromBorder({.right = LayoutBuilder::kThinLine}, NupaShape(Row(1)), sides);
  ASSERT_EQ(sides.size(), 1u);
  // The side lies inside the shape, 10 wide from 490 to 500, and its ends run along the middle at
  // 495.
  EXPECT_EQ(sides.front()->Box(), (tagRECT{490, 100, 500, 190}));
  EXPECT_EQ(sides.front().As<NupaLRuleLine>()->m_endPosition, (tagPOINT{495, 190}));

  // Off the page the side keeps no rectangle, but its ends still lie along the one it would have had.
  NupaShape offPage;
  // The top side would run from y = -40 to -30, which puts its middle at -35.
  offPage.boundingRect = {-50, -40, 0, 0};
  sides.clear();
  CreateRuleLinesFromBorder({.top = LayoutBuilder::kThinLine}, offPage, sides);
  ASSERT_EQ(sides.size(), 1u);
  const auto offPageSide = sides.front().As<NupaLRuleLine>();
  EXPECT_FALSE(offPageSide->m_shape.IsSet());
  EXPECT_EQ(std::pair(offPageSide->m_startPosition, offPageSide->m_endPosition),
            std::pair(tagPOINT{-50, -35}, tagPOINT{0, -35}));

  const auto column = page.Column({});
  column->AddMergedRuleLine({page.RuleLine("a", {0, 100, 300, 104}), page.RuleLine("b", {300, 101, 600, 105})});
  ASSERT_EQ(column->m_list.size(), 1u);
  const auto merged = column->m_list.front().As<NupaLRuleLine>();
  // Together the pieces reach from y = 100 to 105, so the width is 5, and the middle of 102.5 is
  // cut to 102.
  EXPECT_EQ(merged->m_lineAttr.width, 5);
  EXPECT_EQ(std::pair(merged->m_startPosition, merged->m_endPosition), std::pair(tagPOINT{0, 102}, tagPOINT{600, 102}));
}

TEST(LayoutContainer, AColumnMeasuresWhatIsInAndAroundIt) {
  LayoutBuilder page;
  const auto upper = page.Text("upper", {100, 500, 400, 600});
  const auto column = page.Column({upper, page.Picture("lower", {100, 700, 400, 900})});

  EXPECT_EQ(column->VerticalGapTo(*page.Text("above", {0, 0, 10, 450})), 50);
  EXPECT_EQ(column->VerticalGapTo(*page.Text("below", {0, 960, 10, 990})), 60);
  // Sharing an edge counts as neither above nor below and gives -1. Horizontal position plays no
  // part in these gaps.
  EXPECT_EQ(column->VerticalGapTo(*page.Text("touching", {0, 900, 10, 990})), -1);

  upper->m_distfromtext = {.top = 10, .right = 20};
  tagRECT box;
  // Distances from text widen the box: the top goes from 500 to 490 and the right side from 400 to
  // 420.
  column->GetContentBox(box);
  EXPECT_EQ(box, (tagRECT{100, 490, 420, 900}));

  NodeList inBand;
  // Horizontal position is ignored here. "upper" ends at 600 and merely touches the band, while
  // "lower" begins at 700, one unit inside it.
  column->CollectAreasInVerticalBand(NupaShape(tagRECT{5000, 600, 6000, 701}), inBand);
  EXPECT_EQ(page.OutlineOf(inBand), "lower");

  EXPECT_EQ(column->FrameOverlapScore(), 0);
  const auto frame = page.Frame({page.Band({column, page.Text("beside", {400, 500, 600, 900})})});
  EXPECT_EQ(column->FrameOverlapScore(), 100);
  // "beside" starts at the column's right edge of 400 and scores 100; this area starts one unit
  // further left, really overlaps, and raises the score to kMaxCoordinate.
  frame->AddFrame(page.Text("across", {399, 800, 600, 900}));
  EXPECT_EQ(column->FrameOverlapScore(), kMaxCoordinate);

  EXPECT_FALSE(column->HasOnlyPictureAreas());
  column->EraseArea(column->m_areas.begin());
  EXPECT_TRUE(column->HasOnlyPictureAreas());
  // A picture next to a frame makes both questions false, until removing the picture leaves the
  // frame alone.
  column->AddArea(page.Frame({upper}));
  EXPECT_FALSE(column->HasOnlyPictureAreas() || column->HasOnlyFrames());
  column->RemoveAreas(inBand);
  EXPECT_TRUE(column->HasOnlyFrames());
}

TEST(LayoutContainer, ABandTakesOverAnotherWithoutPairing) {
  LayoutBuilder page;
  const auto column = page.Column({page.Lines("a", {100, 100, 400, 400}, 2)});
  const auto band = page.Band({column});
  const auto other =
      page.Band({page.Column({page.Lines("b", {100, 500, 400, 800}, 3)}), page.Text("loose", {500, 500, 600, 600})});
  const auto frame = page.Frame({band, other, page.Lines("note", {700, 50, 900, 950}, 4)});
  EXPECT_EQ(frame->CountTextLines(), 6u);  // not those of the second band

  int32_t top = 70;
  int32_t bottom = 1000;
  // Both arguments are read as well as written and can only widen: 50 replaces 70, but 950 does
  // not replace 1000.
  frame->GetFramesVerticalExtent(top, bottom);
  EXPECT_EQ(std::pair(top, bottom), std::pair(50, 1000));

  // The other band's columns are appended as they are, and its loose area comes along in m_frames.
  // The box grows over the columns but not over "loose", which reaches to x = 600.
  band->TakeAllColumns(other);
  frame->RemoveMultiColumn(other);
  EXPECT_EQ(page.Outline(*frame), "Frame(Band(Column(a) Column(b) loose) note)");
  EXPECT_EQ(band->Box(), (tagRECT{100, 100, 400, 800}));

  // The band's own side list serves as input and still holds "loose" afterwards.
  NupaLMultiColumn::AddAreasToColumnGrowShape(*column, band->m_frames);
  EXPECT_EQ(page.OutlineOf(column->m_areas), "a loose");
  EXPECT_EQ(column->Box(), (tagRECT{100, 100, 600, 600}));
  band->EraseFrame(band->m_frames.begin());  // the entry is stale, and still takes the node from its new parent
  EXPECT_EQ(page.Outline(*column), "Column(a)");
}

}  // namespace
