/*
 * Checks the steps that grow areas into the free room around them: onto column edges, into gaps
 * between neighbours, and out to the edges of layouts and frames. Most cases build a frame with
 * Fill, hand the resulting FrameFilling to one step and compare boxes, so the expected numbers
 * show which neighbour or edge ended the growth. FillGaps works on a single node with an index of
 * obstacles instead, and GrowTextOnImageFrame takes the main frame itself.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ReadOrder/fill/AlignWithColumnEdges.h"
#include "ReadOrder/fill/FillGaps.h"
#include "ReadOrder/fill/GrowAreasVertically.h"
#include "ReadOrder/fill/GrowColumnChildren.h"
#include "ReadOrder/fill/GrowFreeObjects.h"
#include "ReadOrder/fill/GrowObjectsInColumns.h"
#include "ReadOrder/fill/GrowTextOnImageFrame.h"

namespace {

using testing::ElementsAre;

class Filling : public DetectorFixture {
 protected:
  // Sets the shape by hand after building, so that the column can be larger than its content and
  // leaves room to grow into.
  Ref<NupaLColumn> Column(const tagRECT& box, const NodeList& nodes) {
    const Ref<NupaLColumn> column = page.Column(nodes);
    column->m_shape = NupaShape(box);
    return column;
  }

  FrameFilling Fill(const NodeList& nodes) {
    // The member holds on to the frame, because the FrameFilling is built from a plain reference
    // to it. A second call replaces the frame.
    frame = page.Frame({500, 500, 10000, 10000}, nodes);
    return FrameFilling(*frame);
  }

  static constexpr tagRECT kColumn{1000, 1000, 5000, 9000};
  Ref<NupaLFramed> frame;
};

TEST_F(Filling, ContentGoesOntoTheColumnEdgesThatItCanReach) {
  // Starts 300 inside the left edge and sticks out 200 past the right one, so it has to grow on
  // one side and shrink on the other.
  const auto shifted = page.Text("shifted", {1300, 1000, 5200, 2000});
  // The picture lies between this text and the left column edge at the same height, so just the
  // right side can move.
  const auto blocked = page.Text("blocked", {2500, 3000, 4000, 4000});
  // The left end is 59 from the column edge and moves onto it; the right end is 60 away and stays.
  const auto line = page.RuleLine("line", {1059, 5000, 4940, 5010});
  const auto stepped = page.Text("stepped", {1000, 6000, 5000, 9000});
  // The outer strips start 300 too far right and the middle one ends 1000 too early. With each on
  // both edges, the three become one rectangle.
  Reshape(*stepped, {{1300, 6000, 5000, 7000}, {1000, 7000, 4000, 8000}, {1300, 8000, 5000, 9000}});
  FrameFilling filling = Fill({page.Band({Column(kColumn, {shifted, blocked, line, stepped})}),
                               page.Picture("picture", {1000, 3000, 2000, 4000})});

  AlignWithColumnEdges(filling);
  EXPECT_EQ(shifted->Box(), (tagRECT{1000, 1000, 5000, 2000}));
  EXPECT_EQ(blocked->Box(), (tagRECT{2500, 3000, 5000, 4000}));
  EXPECT_EQ(line->Box(), (tagRECT{1000, 5000, 4940, 5010}));
  EXPECT_EQ(stepped->m_shape, NupaShape(tagRECT{1000, 6000, 5000, 9000}));
}

TEST_F(Filling, AnObjectInAColumnGrowsToTheTextAndTheColumnEdges) {
  const auto object = page.Text("object", {2000, 4000, 3000, 5000});
  const auto onImage = page.Text("on image", {3500, 4000, 4000, 5000});
  onImage->m_areaType = LAT_OnImage;
  const auto line = page.RuleLine("line", {1000, 3500, 5000, 3510});
  const auto outside = page.Text("outside", {6000, 4000, 7000, 5000});
  const auto column =
      Column(kColumn, {page.Text("above", {1000, 1000, 5000, 3000}), page.Text("below", {1000, 6000, 5000, 9000})});
  FrameFilling filling = Fill({page.Band({column}), line, object, onImage, outside});

  GrowObjectsInColumns(filling);
  // Growth ends at the column edges and at the texts above and below. It passes over the rule at
  // 3500 and over the text on an image, neither of which moves.
  EXPECT_EQ(object->Box(), (tagRECT{1000, 3000, 5000, 6000}));
  EXPECT_EQ(onImage->Box(), (tagRECT{3500, 4000, 4000, 5000}));
  EXPECT_EQ(outside->Box(), (tagRECT{6000, 4000, 7000, 5000}));
  EXPECT_EQ(line->Box(), (tagRECT{1000, 3500, 5000, 3510}));
}

TEST_F(Filling, AGapBetweenAreasGoesToTheOneThatMayTakeIt) {
  const auto first = page.Text("first", {1000, 1200, 5000, 2000});
  first->m_expand2down = 100;
  const auto second = page.Text("second", {1000, 3000, 5000, 4000});
  const auto snapped = page.Text("snapped", {1000, 5000, 5000, 6000});
  snapped->m_sign |= kBothSidesSnapped;
  snapped->m_expand2up = -50;
  const auto coloured = page.Text("coloured", {1000, 7000, 5000, 8000});
  coloured->m_backgroundColor = 0x00ffff;
  FrameFilling filling = Fill({page.Band({Column(kColumn, {first, second, snapped, coloured})})});

  GrowAreasVertically(filling);
  // The first area reaches the column top at 1000 and takes just its 100 downwards. The snapped
  // one takes 50 upwards, so the second gets what lies between, 2100 to 4950.
  EXPECT_EQ(first->Box(), (tagRECT{1000, 1000, 5000, 2100}));
  EXPECT_EQ(second->Box(), (tagRECT{1000, 2100, 5000, 4950}));
  EXPECT_EQ(snapped->Box(), (tagRECT{1000, 4950, 5000, 7000}));
  EXPECT_EQ(coloured->Box(), (tagRECT{1000, 7000, 5000, 8000}));
  // The coloured area does not grow; the room down to the column's end, 9000 - 8000, becomes a
  // distance instead. The gap above it goes to the snapped area.
  EXPECT_EQ(coloured->m_distfromtext.bottom, 1000);
}

TEST_F(Filling, AFrameSpreadsOverColumnsUntilItMeetsText) {
  const auto inner = page.Frame({1200, 2000, 2800, 3000}, {});
  FrameFilling filling = Fill({page.Band({
      Column({1000, 2000, 3000, 9000}, {inner}),
      Column({3500, 5000, 5500, 9000}, {page.Text("low", {3500, 5000, 5500, 9000})}),
      Column({6000, 2000, 8000, 9000}, {page.Text("tall", {6000, 2000, 8000, 9000})}),
  })});
  GrowColumnChildren(filling);
  // The second column's text starts at 5000, below the frame, so the frame may spread over it. The
  // third column has text at the frame's height, so the right edge ends at 5500.
  EXPECT_EQ(inner->Box(), (tagRECT{1000, 2000, 5500, 3000}));
}

TEST_F(Filling, AnAreaTakesAGapAsShapeOrAsDistance) {
  const tagRECT box{1000, 3000, 5000, 8000};
  NupaNodeShapeObject index;
  index.AddNodes({page.Picture("picture", {1000, 1000, 2000, 3000})});

  const auto text = page.Text("text", box);
  FillGaps(*text, kColumn, index);
  // The picture fills the left 1000 units of the gap above, so the text takes the rest as a step
  // from 2000 on. The zone keeps its old box.
  EXPECT_THAT(text->m_shape.rects, ElementsAre(tagRECT{2000, 1000, 5000, 3000}, tagRECT{1000, 3000, 5000, 9000}));
  EXPECT_EQ(text->m_pZone->Box(), box);

  const auto table = page.Area("table", box, L_ZONE_TABLE);
  table->m_pZone.reset();
  FillGaps(*table, kColumn, index);
  // A table stays a rectangle: the partly blocked gap above is left out and just the free one
  // below is taken. The case also covers an area without a zone.
  EXPECT_EQ(table->m_shape, NupaShape(tagRECT{1000, 3000, 5000, 9000}));

  const auto spaced = page.Text("spaced", box);
  spaced->m_distfromtext.bottom = 100;
  FillGaps(*spaced, kColumn, index);
  EXPECT_EQ(spaced->Box(), box);
  // An area that has a distance already keeps its box. The distance becomes the full gap, 9000 -
  // 8000 = 1000, and is not added to the former 100.
  EXPECT_EQ(spaced->m_distfromtext, (_LS_MARGIN{.bottom = 1000}));

  const auto inner = page.Frame({2000, 3000, 5000, 8000}, {});
  FillGaps(*inner, kColumn, index);
  // The picture ends where this frame starts, at 2000, so the whole gap above is free and becomes
  // a top distance of 3000 - 1000.
  EXPECT_EQ(inner->m_distfromtext, (_LS_MARGIN{.top = 2000}));
}

TEST_F(Filling, FreeObjectsGrowToLayoutsOrFrameEdges) {
  const auto header = page.Lines("header", {2000, 1000, 8000, 1200}, 1);
  header->m_sign = SGN_HeaderORFooter;
  FindFirstNode<NupaLTextLine>(*header)->m_tabs.emplace_back();
  const auto caption = page.Text("caption", {2000, 4000, 3000, 4500});
  caption->m_expand2down = 40;
  const auto bordered = page.Text("bordered", {2000, 5000, 3000, 5500});
  bordered->m_border.top = LayoutBuilder::kThinLine;
  const auto corner = page.Text("corner", {799, 9000, 9700, 9800});
  FrameFilling filling = Fill({header, caption, bordered, corner});

  GrowFreeObjects(filling, {{NupaShape(tagRECT{1500, 3000, 3500, 6000})}}, true);
  EXPECT_EQ(header->Box(), (tagRECT{500, 1000, 10000, 1200}));
  // The sides go to the layout's edges, while the bottom moves by the 40 that the caption asks
  // for, not down to 6000.
  EXPECT_EQ(caption->Box(), (tagRECT{1500, 4000, 3500, 4540}));
  EXPECT_EQ(bordered->OuterBox(), (tagRECT{2000, 5000, 3000, 5500}));
  // The left side is 299 from the frame's edge and moves onto it, the right side is 300 away and
  // stays, and the bottom closes its 200.
  EXPECT_EQ(corner->Box(), (tagRECT{500, 9000, 9700, 10000}));
}

TEST_F(Filling, TextOnAPictureGrowsWithinItsFrames) {
  const auto picture = page.Picture("picture", {1000, 1000, 9000, 9000});
  picture->m_areaType = LAT_ImageUnderText;
  const auto stepped = page.Text("stepped", {2000, 1120, 4000, 3000});
  Reshape(*stepped, {{2000, 1120, 4000, 2000}, {2050, 2000, 4000, 3000}});
  // Offsets upwards and to the left are negative. The top would come to 1120 - 300 = 820 but is
  // held at 1000, while the left reaches 2000 - 80 = 1920 for both strips.
  stepped->m_expand2up = -300;
  stepped->m_expand2left = -80;
  const auto nested = page.Text("nested", {2000, 5000, 4000, 6000});
  // The frame around this text ends at 4100 and 6200, which cuts the wished 4300 and 6300 short.
  nested->m_expand2down = nested->m_expand2right = 300;

  GrowTextOnImageFrame(rod, *MainFrame({picture, stepped, page.Frame({2000, 5000, 4100, 6200}, {nested})}));
  EXPECT_EQ(stepped->m_shape, NupaShape(tagRECT{1920, 1000, 4000, 3000}));
  EXPECT_EQ(stepped->m_sign, SGN_TopSnapped | SGN_LeftSnapped);
  EXPECT_EQ(nested->Box(), (tagRECT{2000, 5000, 4100, 6200}));
}

}  // namespace
