/*
 * Checks how layout areas react to changes of their edges, orientation, spacing and zones, and
 * what statistics frames gather from their contents. LayoutBuilder supplies the nodes, and the
 * tests then change one thing and compare boxes, distances, lists or outlines with exact numbers.
 * Many of the numbers sit right on a limit, so a changed comparison or rounding shows up as a
 * failure. An area and its physical zone point at each other, and several tests check that both
 * sides still agree afterwards.
 */
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "support/LayoutBuilder.h"

namespace {

// 1000 by 1000, so its surface is 1,000,000 and a line's share of the width is easy to read off.
constexpr tagRECT kBox{1000, 1000, 2000, 2000};
constexpr uint32_t kRed = 0x0000ff;

TEST(LayoutArea, GrowthOfAVisibleAreaGoesIntoItsDistanceFromText) {
  // With a visible background, the left edge still moves for a step of 150, but 151 leaves the box
  // alone and is added to the distance from text. At the bottom even a step of 10 becomes
  // distance. Steps inwards move the edge, and a white area simply grows.
  const struct {
    const char* name;
    uint32_t color;
    void (NupaNode::*extend)(int32_t);
    int32_t delta;
    // A negative distance is used up first: left edge 1000 with distance -300 puts the outer edge
    // at 1300, a step of 200 brings it to 1100, and the box takes that value with distance 0.
    int32_t leftDistance;
    tagRECT box;
    _LS_MARGIN distances;
  } cases[] = {
      {"small step", kRed, &NupaNode::ExtendLeft, 150, 0, {850, 1000, 2000, 2000}, {}},
      {"large step", kRed, &NupaNode::ExtendLeft, 151, 0, kBox, {.left = 151}},
      {"inwards", kRed, &NupaNode::ExtendRight, -200, 0, {1000, 1000, 1800, 2000}, {}},
      {"negative distance", kRed, &NupaNode::ExtendLeft, 200, -300, {1100, 1000, 2000, 2000}, {}},
      {"top", kRed, &NupaNode::ExtendTop, 151, 0, kBox, {.top = 151}},
      {"any step down", kRed, &NupaNode::ExtendBottom, 10, 0, kBox, {.bottom = 10}},
      {"white on nothing", L_C_White, &NupaNode::ExtendBottom, 500, 0, {1000, 1000, 2000, 2500}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    LayoutBuilder page;
    const auto area = page.Text("a", kBox);
    area->m_backgroundColor = test.color;
    area->m_distfromtext.left = test.leftDistance;
    (area.get()->*test.extend)(test.delta);
    EXPECT_EQ(area->Box(), test.box);
    EXPECT_EQ(area->m_distfromtext, test.distances);
  }
}

TEST(LayoutArea, MovingAnEdgeInwardsClipsLinesAndZone) {
  LayoutBuilder page;
  const auto area = page.Text("a", kBox);
  const auto wide = page.AddLine(*area, {1000, 1000, 2000, 1200});
  const auto narrow = page.AddLine(*area, {1000, 1200, 1500, 1400});
  // The right edge moves from 2000 to 1700. The wide line is cut there and the zone follows, while
  // the narrow line already ends at 1500 and keeps its box.
  area->ExtendRight(-300);
  EXPECT_EQ(wide->Box().right, 1700);
  EXPECT_EQ(narrow->Box().right, 1500);
  EXPECT_EQ(area->m_pZone->Box().right, 1700);
}

TEST(LayoutArea, TurningItAndTurningItBackRestoresItsOwnRecords) {
  LayoutBuilder page;
  const auto area = page.Text("a", {100, 200, 400, 800});
  area->m_border.left = LayoutBuilder::kThinLine;
  area->m_distfromtext = {.top = 1, .bottom = 2, .right = 3, .left = 4};

  // On a page 2000 high, turning right maps y to 2000 - y as the new x, so top 200 and bottom 800
  // become right 1800 and left 1200. The left border turns into the top one.
  area->ChangeOrientation(L_ROT_RIGHT, {1000, 2000});
  EXPECT_EQ(area->m_OShape.boundingRect, (tagRECT{1200, 100, 1800, 400}));
  EXPECT_EQ(area->m_border.top, LayoutBuilder::kThinLine);
  // The distances turn too: the old bottom 2 widens the left side, left 4 the top, top 1 the right
  // and right 3 the bottom.
  EXPECT_EQ(area->GetShapeByKind(ShapeKind::Layout).boundingRect, (tagRECT{1198, 96, 1801, 403}));

  // The size passed is that of the page as it now lies, with width and height swapped.
  area->ChangeOrientation(L_ROT_NONE, {2000, 1000});
  EXPECT_EQ(area->m_OShape, area->m_shape);
  EXPECT_EQ(area->m_border, (_LS_BORDER{.left = LayoutBuilder::kThinLine}));
  EXPECT_EQ(area->OuterBox(), (tagRECT{96, 199, 403, 802}));
}

TEST(LayoutArea, ATableCountsHalfByItsOutlineAndHalfByItsLines) {
  LayoutBuilder page;
  const auto area = page.Area("table", kBox, L_ZONE_NUMBERED_TABLE);
  const auto table = CreateChildNode<NupaLTable>(*area);
  table->m_shape = NupaShape(kBox);
  // The cell's lines cover 500 by 400, or 200,000; averaged with the outline's 1,000,000 this
  // gives 600,000.
  AppendChildNode(*CreateChildNode(*table, NodeType::Cell), page.Lines("cell", {1000, 1000, 1500, 1400}, 2));
  EXPECT_EQ(area->CalcTextLineAreaSize(), (1'000'000 + 200'000) / 2);
  EXPECT_EQ(area->CalcTextAreaSize(), 1'000'000);
  EXPECT_EQ(page.Picture("picture", kBox)->CalcTextAreaSize(), 0);
}

TEST(LayoutArea, SpacingStopsAtZeroAndSparesAStyledFirstParagraph) {
  LayoutBuilder page;
  const auto area = page.Text("a", kBox);
  const auto para = CreateChildNode<NupaLPara>(*area);
  const auto picture = CreateChildNode<NupaLPicture>(*area);
  para->m_Format.spaceBefore = 200;

  // Changed nodes are appended at every call and may repeat, so the final list also shows which
  // call touched what.
  NodeList changed;
  // 200 - 500 would be negative, so the space ends at 0.
  area->AdjustFirstSpaceBefore(-500, changed);
  area->AdjustLastSpaceAfter(30, changed);
  area->AdjustLeftIndents(40, changed);
  // Once the paragraph has a style, the next call neither alters it nor adds it to the list.
  para->m_paraStyle = MakeNode<NupaLParaStyle>();
  area->AdjustFirstSpaceBefore(70, changed);

  EXPECT_EQ(changed, (NodeList{para, picture, para, picture}));
  EXPECT_EQ(para->m_Format.spaceBefore, 0);
  EXPECT_EQ(para->m_Format.leftIndent, 40);
  EXPECT_EQ(picture->m_spaceAfter, 30);
}

TEST(LayoutArea, ItsRangeComesFromParagraphsAtAnyDepthButNotFromLines) {
  LayoutBuilder page;
  const auto area = page.Text("a", kBox);
  page.AddLine(*area, kBox);
  CreateChildNode<NupaLPara>(*area)->m_Range = {50, 60};
  // This paragraph lies one area deeper, and its end of 90 still reaches the outer range.
  CreateChildNode<NupaLPara>(*CreateChildNode<NupaLArea>(*area))->m_Range = {60, 90};
  area->RecalcRange();
  EXPECT_EQ(area->m_Range, (_LS_COUNTRANGE{50, 90}));
}

TEST(LayoutArea, ACopySharesTheZoneOrGetsOneOfItsOwn) {
  LayoutBuilder page;
  const auto source = page.Text("a", kBox);
  AppendChildNode(*source, page.Text("nested", kBox));
  source->m_appZoneID = 7;

  const auto sharing = MakeNode<NupaLArea>();
  sharing->CopyWithZone(source, false);
  EXPECT_EQ(sharing->m_pZone, source->m_pZone);
  EXPECT_EQ(sharing->m_appZoneID, NupaLArea::kNoAppZone);
  // Letting go of a shared zone must not clear the zone's link back to the area it came from.
  sharing->ReleaseReferences();
  EXPECT_EQ(source->m_pZone->m_pArea, source);

  const auto owning = MakeNode<NupaLArea>();
  // With true the nested area gets its own zone as well, linked to the nested copy and not to the
  // source.
  owning->CopyWithZone(source, true);
  const auto nested = owning->m_list.front().As<NupaLArea>();
  EXPECT_EQ(owning->m_pZone->m_pArea, owning);
  EXPECT_EQ(owning->m_pZone->Box(), kBox);
  EXPECT_EQ(nested->m_pZone->m_pArea, nested);
}

TEST(LayoutArea, ASyntheticAreaHandsItsAreasBackWithTheirZones) {
  LayoutBuilder page;
  const auto merged = page.Text("merged", kBox);
  const auto part = page.Text("part", kBox);
  AppendChildNode(*merged, part);
  // Takes the part's zone off the physical page, so that the replacement has to put it back.
  UnlinkNode(part->m_pZone);
  const auto frame = page.Frame({merged});
  page.Add({frame});

  // Without the synthetic flag the call changes nothing.
  merged->ReplaceByTableContent(frame);
  EXPECT_EQ(page.Outline(), "Frame(merged)");

  merged->m_areaType |= LAT_Synthetic;
  merged->ReplaceByTableContent(frame);
  EXPECT_EQ(page.Outline(), "Frame(part)");
  EXPECT_EQ(page.OutlineOf(NodesOf<NupaPZone>(page.physPage->m_list)), "part.zone");
  EXPECT_THAT(page.Findings(*frame), testing::IsEmpty());
}

TEST(LayoutStatistics, LinesAreCountedByAlignmentUpToTheFrame) {
  LayoutBuilder page;
  const auto area = page.Text("a", kBox);
  // Against an area from 1000 to 2000, a gap of 30 still counts as aligned and 31 does not. So
  // three lines are full width, the fourth is right aligned, and the last, with gaps of 200 and
  // 190, is centred.
  for (const auto& [left, right] : {std::pair{1030, 1970}, {1000, 2000}, {1000, 2000}, {1031, 2000}, {1200, 1810}}) {
    page.AddLine(*area, {left, 1000, right, 1200});
  }
  const auto frame = page.Frame({page.Band({page.Column({area})})});
  StatisticsParams params = kLayoutStatistics;
  // Three of five lines are full width, which is 60 percent. That passes a limit of 59 but not one
  // of 60, as the share has to exceed it.
  params.alignedPercent = 59;
  frame->CalcStatistics(params);

  // A reference, so the check after the second run sees the new figures, which replace the old
  // ones.
  const NodeStatistics& found = frame->m_statistics;
  EXPECT_EQ(std::tuple(found.fullWidthLines, found.leftAlignedLines, found.rightAlignedLines, found.centredLines),
            std::tuple(3, 0, 1, 1));
  EXPECT_EQ(found.fullWidthSurface, 1'000'000);
  EXPECT_EQ(found.fullWidthMultiColumnLines, 5);

  params.alignedPercent = 60;
  frame->CalcStatistics(params);
  EXPECT_EQ(found.fullWidthMultiColumns, 0);
}

TEST(LayoutStatistics, ColumnsAreGroupedByWidthAndFramesAreMeasuredApart) {
  LayoutBuilder page;
  const auto boxed = page.BorderedFrame({page.Picture("picture", {0, 200, 100, 300})});
  const auto frame = page.Frame({page.Band({
      page.Column({page.Lines("wide", {0, 0, 900, 100}, 1), boxed}),
      page.Column({page.Lines("narrow", {1000, 0, 1300, 100}, 4)}),
      page.Column({page.Lines("similar", {1400, 0, 1750, 100}, 2)}),
  })});
  frame->CalcStatistics(kLayoutStatistics);

  const NodeStatistics& found = frame->m_statistics;
  EXPECT_EQ(std::pair(found.minColumnWidth, found.narrowestColumnLines), std::pair(300, 4));
  EXPECT_EQ(std::pair(found.maxColumnWidth, found.widestColumnLines), std::pair(900, 1));
  // Widths 300 and 350 fall into one group with a mean of 325; 900 stays outside it.
  EXPECT_EQ(std::pair(found.widthGroupCount, found.widthGroupWidth), std::pair(2, 325));
  EXPECT_EQ(found.columnTextSurface, (900 + 300 + 350) * 100);
  // The picture sits in a bordered frame, so its 100 by 100 counts as frame and decorated surface,
  // not as picture surface.
  EXPECT_EQ(found.columnPictureSurface, 0);
  EXPECT_EQ(found.columnFrameSurface, 10'000);
  EXPECT_EQ(found.columnDecoratedSurface, 10'000);
}

TEST(LayoutArea, CollectsTheShapesOfItsChildrenAndIndentsThem) {
  LayoutBuilder page;
  const auto area = page.Picture("picture", {100, 100, 500, 400});
  page.AddLine(*area, {50, 400, 300, 450});

  const NupaShape shape = area->CollectChildShapes();
  EXPECT_EQ(shape.boundingRect, (tagRECT{50, 100, 500, 450}));
  // The two boxes are kept as separate rectangles; the bounding box is merely their union.
  EXPECT_EQ(shape.rects.size(), 2u);

  NodeList changed;
  area->AdjustRightIndents(30, changed);
  // The picture is reported as changed, the text line is not.
  ASSERT_EQ(changed, NodeList{area->m_list.front()});
  EXPECT_EQ(changed.front().As<NupaLPicture>()->m_rightIndent, 30);
}

}  // namespace
