/*
 * Checks how columns get their final sides, tops and bottoms from hints, from layouts already
 * collected, from round widths and from the space in the frame. Band builds columns with equal
 * room on every side, and Layout builds the column rectangles they are compared with. Several of
 * the functions move columns in place and also add to the shared `layouts`, so when a test makes
 * more than one call, the later ones start from what the earlier ones left.
 */
#include "DetectorFixture.h"
#include "ReadOrder/grow/ColumnHeights.h"
#include "ReadOrder/grow/ColumnSides.h"
#include "ReadOrder/grow/HintedColumns.h"
#include "ReadOrder/grow/RegularColumnWidths.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

using Sides = std::pair<int32_t, int32_t>;

ColumnLayout Layout(std::initializer_list<Sides> columns) {
  ColumnLayout layout;
  // The height from 1000 to 5000 is that of a Band with the default top, so a layout recorded from
  // such a band compares equal to one made here.
  for (const auto& [left, right] : columns) layout.emplace_back(tagRECT{left, 1000, right, 5000});
  return layout;
}

class Consolidation : public DetectorFixture {
 protected:
  // Each column may grow by `room` on every side.
  Ref<NupaLMultiColumn> Band(std::initializer_list<Sides> sides, int32_t room, int32_t top = 1000) {
    NodeList columns;
    for (const auto& [left, right] : sides) {
      columns.push_back(page.Column({page.Text("text", {left, top, right, top + 4000})}));
      // The extended shape is the limit for growth, so a room of 0 leaves a column none.
      columns.back()->m_extShape = NupaShape(Inflated(columns.back()->Box(), room, room));
    }
    return page.Band(columns);
  }

  Ref<NupaLFramed> Frame(const tagRECT& box, const NodeList& bands) {
    const Ref<NupaLFramed> frame = page.Frame(box, bands);
    // The frame may not grow beyond its own box until a test sets a larger extended shape.
    frame->m_extShape = frame->m_shape;
    return frame;
  }

  static std::vector<Sides> SidesOf(const NupaLMultiColumn& band) {
    std::vector<Sides> sides;
    for (const Ref<NupaLColumn>& column : band.m_columns) sides.emplace_back(column->Box().left, column->Box().right);
    return sides;
  }

  static constexpr tagRECT kWide{0, 0, 12000, 15000};
  ColumnLayouts layouts;
};

TEST_F(Consolidation, FindsTheEdgesOfLayoutsLevelWithTheBands) {
  layouts = {{}, Layout({{1000, 3000}, {3500, 5500}, {6000, 8000}})};
  const auto find = [&](Sides leftBand, Sides rightBand, int32_t top = 2000) {
    return FindLayoutEdges(layouts, {leftBand.first, top, leftBand.second, 9000},
                           {rightBand.first, top, rightBand.second, 9000});
  };
  // The left edge is looked for within the first range and the right edge within the second. The
  // third value is 2000, the width of a column here, and becomes 0 when the edges belong to
  // different columns.
  EXPECT_EQ(find({3400, 3600}, {5400, 5600}), (LayoutEdges{3500, 5500, 2000}));
  // The layout ends at 5000, so a band that starts there only touches it and is not level with it.
  EXPECT_EQ(find({3400, 3600}, {5400, 5600}, 5000), LayoutEdges{});
  // Both 1000 and 3500 lie in the left range, and the outer one is taken.
  EXPECT_EQ(find({0, 3600}, {7000, 9000}), (LayoutEdges{1000, 8000, 0})) << "spans several columns";
  EXPECT_EQ(find({5900, 9000}, {10000, 11000}), (LayoutEdges{0, 0, 2000})) << "beside the layout";
}

TEST_F(Consolidation, TheFirstHintThatCanBeShiftedOverTheColumnsIsTaken) {
  const auto band = Band({{1000, 3000}, {3500, 5500}}, 250);
  // Any shift from -1100 to -1000 makes this cover both columns within their room. The hint comes
  // back unshifted.
  const ColumnLayout fitting = Layout({{2000, 4100}, {4500, 6600}});
  // In turn these have too few shapes, a first shape narrower than its column by 1, a second shape
  // that starts 1 too far right while the first allows no shift, and a right side 1 beyond the
  // limit of 5750.
  const ColumnLayouts misfits{Layout({{1000, 3000}}), Layout({{1000, 2999}, {3500, 5500}}),
                              Layout({{1000, 3000}, {3501, 5501}}), Layout({{1000, 3000}, {3500, 5751}})};
  EXPECT_FALSE(MatchHintLayout(misfits, *band));

  ColumnLayouts hints = misfits;
  hints.insert(hints.end(), {fitting, Layout({{1000, 3000}, {3500, 5500}})});
  EXPECT_EQ(MatchHintLayout(hints, *band), fitting);
}

// Overlap is noticed shape by shape during matching, so an earlier misfit or a different number of
// shapes ends the attempt before anything can throw.
TEST_F(Consolidation, AnOverlappingHintThrowsOnceItsFirstShapesFit) {
  const auto band = Band({{1000, 3000}, {3500, 5500}}, 500);
  EXPECT_ANY_THROW(MatchHintLayout({Layout({{1000, 3300}, {3200, 5500}})}, *band));
  EXPECT_ANY_THROW(MatchHintLayout({Layout({{1000, 3000}, {3500, 5500}, {5400, 7000}})},
                                   *Band({{1000, 3000}, {3500, 5500}, {6000, 7000}}, 500)));
  EXPECT_FALSE(MatchHintLayout({Layout({{1000, 2400}, {2300, 5500}})}, *band)) << "the first shape fails first";
  const ColumnLayouts passedOver{Layout({{1000, 3000}, {3500, 5500}, {3000, 4000}}), Layout({{1000, 3000}})};
  EXPECT_FALSE(MatchHintLayout(passedOver, *band)) << "another count of shapes is never checked";
}

TEST_F(Consolidation, ASingleColumnWidensByItsDifferenceFromTheHint) {
  const auto band = Band({{1000, 2000}}, 0);
  // The widths 1000 and 979 differ by 21, of which 10 go to the left and the remaining 11 to the
  // right. The column has no room, so its growth limit plays no part. A difference of 31 is
  // already too much.
  EXPECT_EQ(MatchHintSingleColumn({Layout({{0, 979}})}, *band), Layout({{990, 2011}}));
  EXPECT_FALSE(MatchHintSingleColumn({Layout({{0, 969}})}, *band));
}

TEST_F(Consolidation, AHintedLayoutMustSuitTheFrame) {
  const ColumnLayouts hints{Layout({{2000, 4100}, {4500, 6600}})};
  const auto band = Band({{1000, 3000}, {3500, 5500}}, 250);
  const auto frame = Frame({900, 1000, 5500, 5000}, {band});
  // Shifted by -1050, the hint spans 950 to 5550, which is 50 past the frame's limit on the right.
  EXPECT_FALSE(AdoptHintedLayout(hints, layouts, *frame, *band)) << "beyond the growth limit";

  frame->m_extShape = NupaShape(kWide);
  frame->m_border.left = LayoutBuilder::kThinLine;
  // With a line on the left the columns would have to reach 900, but the shifted hint starts at
  // 950.
  EXPECT_FALSE(AdoptHintedLayout(hints, layouts, *frame, *band)) << "does not reach the line";
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{1000, 3000}, Sides{3500, 5500}));

  frame->m_border = {};
  EXPECT_TRUE(AdoptHintedLayout(hints, layouts, *frame, *band));
  // Holding exactly one layout also shows that the two refusals stored nothing. The frame then
  // grows just to the right, as 950 already lies inside it.
  EXPECT_THAT(layouts, ElementsAre(Layout({{950, 3050}, {3450, 5550}})));
  EXPECT_EQ(frame->Box(), (tagRECT{900, 1000, 5550, 5000}));
  EXPECT_TRUE(IsSnapped(*band->m_columns.back(), kBothSidesSnapped));
}

TEST_F(Consolidation, ColumnsGetARoundWidthWhereThereIsRoom) {
  const auto roomy = Band({{1000, 3000}, {3600, 5700}}, 300);
  RegulariseColumnWidths(layouts, *roomy, kWide);
  // Widths of 2000 and 2100 both become 2160, with 80 and 30 added on each side.
  EXPECT_THAT(SidesOf(*roomy), ElementsAre(Sides{920, 3080}, Sides{3570, 5730}));
  EXPECT_THAT(layouts, SizeIs(1));

  const auto tight = Band({{1000, 3000}, {3600, 5700}}, 40);
  RegulariseColumnWidths(layouts, *tight, kWide);
  // The second column needs only 30 and has 40, but the first needs 80, so neither is changed and
  // no layout is added.
  EXPECT_THAT(SidesOf(*tight), ElementsAre(Sides{1000, 3000}, Sides{3600, 5700}));
  EXPECT_EQ(tight->m_columns.front()->m_sign & kBothSidesSnapped, 0u);
  EXPECT_THAT(layouts, SizeIs(1));
}

TEST_F(Consolidation, ThreeColumnsAlsoGetOneGap) {
  const auto band = Band({{1000, 3100}, {3620, 5720}, {6200, 8300}}, 200);
  RegulariseColumnWidths(layouts, *band, kWide);
  // All widths go from 2100 to 2160. Growing evenly would leave gaps of 460 and 420, so the middle
  // column also moves 20 to the left and both gaps become 440.
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{970, 3130}, Sides{3570, 5730}, Sides{6170, 8330}));
}

TEST_F(Consolidation, UnevenColumnsLineUpOrGrowToRoundWidths) {
  layouts = {Layout({{960, 3060}})};
  const auto band = Band({{1000, 3000}, {4000, 8200}}, 90);
  band->m_columns.front()->m_extShape = NupaShape(tagRECT{900, 1000, 3000, 5000});
  // The wish for 50 more on the left makes the second column 4250 wide. The last 70 up to 4320 go
  // to the right, where 90 are free.
  band->m_columns.back()->m_expand2left = -50;

  ConsolidateMultiColumns(layouts, *Frame(kWide, {band}));
  // The first finds both edges, which leaves it as it is, and has no room on the right. 4250 rounds to 4320.
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{1000, 3000}, Sides{3950, 8270}));
  EXPECT_THAT(layouts, SizeIs(3));
}

TEST_F(Consolidation, AColumnTakesAnEdgeAndAWidthButNarrowsOnlyALittle) {
  const auto column = Band({{1000, 3000}}, 200)->m_columns.front();
  // Positive moves go outwards. Taking the right edge at 2950 narrows that side by 50, which is
  // still accepted, while 60 in the next case is not.
  EXPECT_EQ(ColumnAlignmentMoves({Layout({{900, 2950}})}, *column, 0), (SideMoves{100, -50}));
  EXPECT_EQ(ColumnAlignmentMoves({Layout({{900, 2940}})}, *column, 0), (SideMoves{100, 0}));
  // The edge at 900 lies beyond the bound of 950, so the layout's width of 2050 is used instead,
  // with the extra 50 split evenly.
  EXPECT_EQ(ColumnAlignmentMoves({Layout({{900, 2950}})}, *column, 950), (SideMoves{25, 25})) << "only the width";
}

TEST_F(Consolidation, ASingleColumnOnlyWidensToALayout) {
  layouts = {Layout({{1040, 3150}})};
  const auto band = Band({{1000, 3000}}, 200);
  WidenColumnsToLayouts(layouts, *Frame(kWide, {band}));
  // The left edge at 1040 would narrow the column, so only the right side moves and only that side
  // is marked as snapped.
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{1000, 3150}));
  EXPECT_EQ(band->m_columns.front()->m_sign & kBothSidesSnapped, SGN_RightSnapped);
  EXPECT_THAT(layouts, SizeIs(2));
}

TEST_F(Consolidation, ASingleColumnStretchesFarOnlyInAFrameThatShows) {
  const auto band = Band({{1399, 3000}}, 500);
  const auto frame = Frame({1000, 1000, 3400, 5000}, {band});
  GrowSingleColumnsToFrame(*frame);
  // The left side is 399 from the frame and stretches, the right side is 400 away and does not.
  // Once the frame has a line, the second call closes that distance too.
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{1000, 3000}));
  frame->m_border.top = LayoutBuilder::kThinLine;
  GrowSingleColumnsToFrame(*frame);
  EXPECT_THAT(SidesOf(*band), ElementsAre(Sides{1000, 3400}));
}

TEST_F(Consolidation, ACentredColumnGrowsToTheFrameUnlessItIsAHeader) {
  const auto header = Band({{2000, 4000}}, 2000);
  header->m_sign = SGN_HeaderORFooter;
  // The margins in the frame are 1000 and 1199 here, but 1000 and 1200 in the next band: a
  // difference of 199 still counts as centred, 200 does not. The header is exactly centred and is
  // held back by its sign alone.
  const auto centred = Band({{2000, 3801}}, 2000);
  const auto offCentre = Band({{2000, 3800}}, 2000);
  GrowOpenColumnSides(layouts, *Frame({1000, 0, 5000, 9000}, {header, centred, offCentre}));
  EXPECT_THAT(SidesOf(*header), ElementsAre(Sides{2000, 4000}));
  EXPECT_THAT(SidesOf(*centred), ElementsAre(Sides{1000, 5000}));
  EXPECT_THAT(SidesOf(*offCentre), ElementsAre(Sides{2000, 3800}));
}

TEST_F(Consolidation, ColumnsGetACommonTopAndBottom) {
  const auto column = [&](const tagRECT& box, int32_t limitTop, int32_t wantedTop) {
    const Ref<NupaLColumn> made = page.Column({page.Text("text", box)});
    made->m_extShape = NupaShape(tagRECT{box.left, limitTop, box.right, 9000});
    // Growth upwards is stored as a negative distance, such as 900 - 1250 = -350 for the first
    // column.
    made->m_expand2up = wantedTop - box.top;
    return made;
  };
  const auto first = column({1000, 1250, 2000, 5000}, 1000, 900);
  const auto second = column({3000, 1300, 4000, 4000}, 1200, 950);
  const auto held = column({5000, 2000, 6000, 3000}, 1000, 1900);
  held->m_Type |= LCT_FreeAbove | LCT_FreeBelow;
  const auto band = page.Band({first, second, held});
  NupaNodeShapeObject index;

  LevelColumns(*Frame({0, 500, 9000, 9000}, {band}), index);
  // The first two columns would like to start at 900 and 950, but the second may not go above
  // 1200, so both stop there. They share the lower bottom, 5000. The free column only takes its
  // own wanted top and keeps its bottom.
  EXPECT_EQ(first->Box(), (tagRECT{1000, 1200, 2000, 5000}));
  EXPECT_EQ(second->Box(), (tagRECT{3000, 1200, 4000, 5000}));
  EXPECT_EQ(held->Box(), (tagRECT{5000, 1900, 6000, 3000}));
  EXPECT_EQ(band->Box(), (tagRECT{1000, 1200, 6000, 5000}));
}

TEST_F(Consolidation, SingleColumnsAndEmptyBandsStretchOverTheGaps) {
  layouts = {Layout({{800, 3500}})};
  const auto header = Band({{1000, 3000}}, 2000, 200);
  header->m_sign = SGN_HeaderORFooter;
  const auto empty = page.Band({page.Picture("picture", {1000, 4500, 3000, 5000})});
  const auto last = Band({{1000, 3000}}, 2000, 6000);
  last->m_columns.front()->m_expand2up = -100;
  const auto note = page.Text("note", {2000, 11000, 4000, 12000});
  note->m_expand2up = -50;
  NupaNodeShapeObject index;
  index.AddNodes({last->m_columns.front(), note, page.Text("beside", {5000, 10100, 6000, 11000})});
  // Built after all nodes are in, because the stretching below looks up what lies under the last
  // column.
  index.Build();

  StretchSingleColumns(layouts, *Frame(kWide, {header, empty, last}), index);
  EXPECT_EQ(header->Box(), (tagRECT{1000, 200, 3000, 4200}));
  // The empty band takes its sides from the layout and fills the gap from the header's bottom at
  // 4200 to 5900, the top the last column wants.
  EXPECT_EQ(empty->Box(), (tagRECT{800, 4200, 3500, 5900}));
  // The bottom stops at 10950, the top the note wants. The text at 10100 starts higher but lies to
  // the right of the column, so it does not stop it.
  EXPECT_EQ(last->Box(), (tagRECT{1000, 5900, 3000, 10950}));
}

}  // namespace
