/*
 * Checks the reading order that OrderMultiColumnsInFrames and SortFrames give to the contents of
 * frames. The tests build small layouts from boxes, mostly with the children in the wrong order,
 * run one of the two functions and read the order back from the node lists or the outline string.
 * Both functions rearrange the tree in place, so the expectations look at the same nodes that the
 * test created.
 */
#include "DetectorFixture.h"
#include "ReadOrder/frames/OrderMultiColumnsInFrames.h"
#include "ReadOrder/frames/SortFrames.h"

namespace {

class FrameOrder : public DetectorFixture {
 protected:
  Ref<NupaLColumn> Column(const std::string& name, const tagRECT& box) { return page.Column({page.Text(name, box)}); }
};

// The later rows probe an object that sticks out to the left of a band starting at 500. With its
// left edge at 400 and its top at 2000 it goes to the front, at 300 it goes behind both bands, and
// at 400 with its top at 1699 it goes behind them too.
TEST_F(FrameOrder, PlacesAnObjectAmongTheMultiColumns) {
  const tagRECT top{500, 0, 2500, 1000}, middle{500, 1500, 2500, 3000}, bottom{500, 3500, 2500, 4500};
  const struct {
    const char* what;
    std::vector<tagRECT> bands;
    tagRECT object;
    // Index among the frame's children after the call. The object is listed before the bands, so 0
    // also fits an object that was not moved.
    int place;
  } cases[] = {
      {"above all", {middle}, {600, 100, 900, 1500}, 0},
      {"in a gap", {top, middle}, {600, 1100, 900, 1400}, 1},
      {"hanging into a gap", {top, middle}, {100, 900, 900, 1400}, 1},
      {"ending in the next", {top, middle, bottom}, {600, 900, 900, 2000}, 1},
      {"ending in the next but one", {top, middle, bottom}, {600, 900, 900, 4000}, 3},
      {"inside the last", {top, middle}, {1500, 2000, 2500, 2500}, 2},
      {"a little left of the last", {top, middle}, {400, 2000, 1000, 2500}, 0},
      {"well left of the last", {top, middle}, {300, 2000, 1000, 2500}, 2},
      {"level with the last", {top, middle}, {400, 1699, 1000, 2500}, 2},
      {"hanging out of the last", {middle}, {100, 1600, 400, 3200}, 0},
  };
  for (const auto& test : cases) {
    const NupaNodePtr object = page.Text("object", test.object);
    NodeList nodes{object};
    for (const tagRECT& box : test.bands) nodes.push_back(page.Band({Column("text", box)}));
    const Ref<NupaLFramed> frame = page.Frame(nodes);
    OrderMultiColumnsInFrames(frame);
    EXPECT_EQ(std::distance(frame->m_list.begin(), FindNodeInParent(*object)), test.place) << test.what;
  }
}

TEST_F(FrameOrder, OrdersColumnsSeparatorsAndNestedFramesButNoForms) {
  const auto upsideDown = [&] {
    return page.Frame({page.Text("low", {100, 5500, 900, 5600}), page.Text("high", {100, 5100, 900, 5200})});
  };
  // Has the same box and the same texts as the plain frame, so the flag alone explains why its
  // texts stay in the order low, high.
  const auto form = page.Named("Form", upsideDown());
  form->m_frameTypeFlags = LFT_FormZone;
  const auto rule = page.RuleLine("rule", {1000, 100, 1010, 900});
  const auto band =
      page.Band({page.Picture("picture", {100, 950, 3000, 1200}), rule, Column("right", {1100, 100, 1900, 900}),
                 page.Column({page.Text("b", {100, 500, 900, 900}), page.Text("a", {100, 100, 900, 400})})});
  band->AddColumnSeparator(rule);

  OrderMultiColumnsInFrames(MainFrame({upsideDown(), form, band}));

  EXPECT_EQ(page.Outline(), "Main(Band(Column(a b) rule Column(right) picture) Frame(high low) Form(low high))");
  EXPECT_EQ(page.OutlineOf(band->m_columns.front()->m_areas), "a b");
  // The band's shape covers just its columns: the picture reaches to 3000 and 1200 but does not
  // widen it.
  EXPECT_EQ(band->m_shape, NupaShape(tagRECT{100, 100, 1900, 900}));
}

// Objects placed after the columns follow the order of the columns and not their height: inRight
// starts at 2000, yet it comes after rule at 3000 and inLeft at 4000, which lie in the left
// column.
TEST_F(FrameOrder, ReadsPlacedObjectsBeforeOrAfterTheColumns) {
  const auto heading = page.Text("heading", {1000, 1000, 7000, 1300});
  const auto inLeft = page.Text("inLeft", {1200, 4000, 3000, 4500});
  const auto band = page.Band({Column("left", {1000, 1000, 3800, 9000}), Column("right", {4200, 1000, 7000, 9000})});
  band->AddFrames({page.Text("outside", {7500, 1100, 9000, 2000}), page.Text("inRight", {4400, 2000, 6000, 2500}),
                   page.RuleLine("rule", {1000, 3000, 3800, 3010}), inLeft, heading});

  SortFrames(rod, MainFrame({band}));

  EXPECT_EQ(page.Outline(), "Main(Band(heading Column(left) Column(right) rule inLeft inRight outside))");
  EXPECT_EQ(page.OutlineOf(band->m_frames), "heading rule inLeft inRight outside");
  EXPECT_FALSE(heading->m_placeAfter);
  EXPECT_TRUE(inLeft->m_placeAfter);
}

// x overlaps y from 190 to 200 and y overlaps z from 350 to 360, so the three form one row
// although x and z share no height. "below" starts at 400, exactly where y ends, and touching does
// not chain it.
TEST_F(FrameOrder, ObjectsThatChainVerticallyAreReadFromTheLeft) {
  SortFrames(rod, MainFrame({page.Band({page.Text("below", {100, 400, 200, 500}), page.Text("x", {900, 100, 1000, 200}),
                                        page.Text("y", {600, 190, 700, 400}), page.Text("z", {300, 350, 400, 360})})}));
  EXPECT_EQ(page.Outline(), "Main(Band(z y x below))");
}

TEST_F(FrameOrder, AnIrregularPictureGoesBeforeTheTextThatReachesIntoIt) {
  const auto irregular = page.Picture("irregular", {1000, 1000, 3000, 3000});
  // Cuts the upper right corner out of the picture. "inside" lies in that corner, so it overlaps
  // the picture's box but none of its rectangles.
  Reshape(*irregular, {{1000, 1000, 2000, 2000}, {1000, 2000, 3000, 3000}});
  SortFrames(rod,
             MainFrame({page.Text("touching", {100, 100, 2000, 1000}), page.Text("inside", {2100, 1000, 4000, 1900}),
                        page.Picture("regular", {3500, 1500, 5000, 2500}), irregular}));
  EXPECT_EQ(page.Outline(), "Main(touching irregular inside regular)");
}

}  // namespace
