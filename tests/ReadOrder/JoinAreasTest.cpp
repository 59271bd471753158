/*
 * Checks three ways in which areas become one. JoinAndGrowBehindImage lets overlapped pictures,
 * called seeds here, take in the pictures they reach, step by step. JoinAreas merges text areas
 * that are stacked in a column and read as one text, and ForcedFrame2SingleArea replaces a frame
 * by a single area with its content. An area that is taken in vanishes from the tree and its zone
 * from the physical page, while the shape, zone, lines and chain of the remaining area must stay
 * consistent. Many boxes lie just inside or just outside a limit.
 */
#include "DetectorFixture.h"
#include "ReadOrder/fill/ForcedFrame2SingleArea.h"
#include "ReadOrder/fill/JoinAndGrowBehindImage.h"
#include "ReadOrder/fill/JoinAreas.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Joining : public DetectorFixture {
 protected:
  // A picture becomes a seed by its area type alone; its zone and its picture child are those of
  // any other picture.
  Ref<NupaLArea> Seed(const std::string& name, const tagRECT& box) {
    const Ref<NupaLArea> seed = page.Picture(name, box);
    seed->m_areaType = LAT_OverlappedImage;
    return seed;
  }
  // Counts the zones on the physical page, to show that the zones of joined areas are gone from it
  // as well.
  int ZoneCount() const { return CountChildrenOfType(*page.physPage, NodeType::PZone); }
};

// The gap to "near" is 9 and counts as reached, the gap of 10 before "far" does not. "next" is out
// of reach at first and is taken in once the seed has grown to 3000. The result is one plain box
// down to 2500, the bottom of "next".
TEST_F(Joining, ASeedTakesInThePicturesThatItReachesStepByStep) {
  const auto seed = Seed("seed", {1000, 1000, 2000, 2000});
  const auto frame = MainFrame({seed, page.Picture("near", {2009, 1000, 3000, 2000}),
                                Seed("next", {3005, 1000, 4000, 2500}), page.Picture("far", {4010, 1000, 5000, 2000})});
  JoinAndGrowBehindImage(frame);

  EXPECT_EQ(page.Outline(), "Main(seed far)");
  const NupaShape joined(tagRECT{1000, 1000, 4000, 2500});
  EXPECT_EQ(seed->m_shape, joined);
  EXPECT_EQ(seed->m_pZone->m_shape, joined);
  EXPECT_EQ(seed->m_list.front()->m_shape, joined);
  EXPECT_EQ(ZoneCount(), 2);
}

// All three other areas overlap the seed, but one holds a text line and the others sit in a column
// or in a frame of their own.
TEST_F(Joining, ASeedLeavesTextAndPlacedPicturesAlone) {
  const tagRECT box{1500, 1500, 3000, 3000};
  const auto code = page.Lines("code", box, 1);
  code->m_areaType = LAT_PictureLike;
  const auto seed = Seed("seed", {1000, 1000, 2000, 2000});
  // Gives the seed a notch at its lower right. Although it takes nothing in, it ends with its
  // plain box as shape.
  Reshape(*seed, {{1000, 1000, 2000, 1500}, {1000, 1500, 1800, 2000}});
  JoinAndGrowBehindImage(MainFrame({seed, code, page.Band({page.Column({page.Picture("inline", box)})}),
                                    page.Frame({page.Picture("framed", box)})}));

  EXPECT_EQ(page.Outline(), "Main(seed code Band(Column(inline)) Frame(framed))");
  EXPECT_EQ(seed->m_shape, NupaShape(tagRECT{1000, 1000, 2000, 2000}));
}

// "beyond" lies 1005 away from the seed, so it can only be reached across "labelled". It is taken
// in, and the shape of the seed then covers "labelled", which stays an area of its own with its
// line.
TEST_F(Joining, PicturesWithTextGrowAndBridgeButAreNeverTakenIn) {
  const auto captioned = Seed("captioned", {1000, 1000, 2000, 2000});
  page.AddLine(*captioned, {1100, 1700, 1900, 1900}, 10);
  const auto labelled = page.Picture("labelled", {2005, 1000, 3000, 2000});
  page.AddLine(*labelled, {2100, 1700, 2900, 1900}, 10);
  JoinAndGrowBehindImage(MainFrame({captioned, labelled, page.Picture("beyond", {3005, 1000, 4000, 2000})}));

  EXPECT_EQ(page.Outline(), "Main(captioned labelled)");
  EXPECT_EQ(CountChildrenOfType(*captioned, NodeType::TextLine), 1);
  EXPECT_EQ(CountChildrenOfType(*labelled, NodeType::TextLine), 1);
  EXPECT_EQ(captioned->m_shape, NupaShape(tagRECT{1000, 1000, 4000, 2000}));
}

TEST_F(Joining, PicturesWithoutZoneOrPictureBridgeButAreNeverTakenIn) {
  // The bridge lacks its zone in the first round and its picture child in the second. Either lack
  // keeps it in the tree, and the seed still grows across it to 4000.
  for (const bool withoutZone : {true, false}) {
    const auto seed = Seed("seed", {1000, 1000, 2000, 2000});
    const auto bridge = page.Picture("bridge", {2005, 1000, 3000, 2000});
    if (withoutZone) bridge->m_pZone.reset();
    if (!withoutZone) bridge->m_list.clear();
    // A seed by its type and only 5 away, but without a picture child. It neither grows nor is
    // taken in.
    const auto lame = Seed("lame", {1000, 2005, 2000, 3000});
    lame->m_list.clear();
    const auto frame = MainFrame({seed, bridge, page.Picture("beyond", {3005, 1000, 4000, 2000}), lame});
    JoinAndGrowBehindImage(frame);

    EXPECT_EQ(page.OutlineOf(frame->m_list), "seed bridge lame") << withoutZone;
    EXPECT_EQ(seed->m_shape, NupaShape(tagRECT{1000, 1000, 4000, 2000})) << withoutZone;
    EXPECT_EQ(lame->m_shape, NupaShape(tagRECT{1000, 2005, 2000, 3000})) << withoutZone;
  }
}

// A flat seed has a height of zero, as its top and bottom are equal. Once "touching" has taken in
// "reached", it goes on to "behind" like any other seed.
TEST_F(Joining, AFlatSeedReachesSidewaysOnlyWithinItsOwnWidth) {
  // The box of a flat seed widens, its rectangle does not: "near" is 5 beyond its right edge, "reached" 5 within it.
  JoinAndGrowBehindImage(
      MainFrame({Seed("apart", {1000, 1500, 2000, 1500}), page.Picture("near", {2005, 1000, 3000, 2000}),
                 page.Picture("onward", {2500, 1000, 4000, 2000}), Seed("touching", {1000, 6500, 2000, 6500}),
                 page.Picture("reached", {1995, 6000, 3000, 7000}), page.Picture("behind", {2500, 6000, 4000, 7000})}));

  EXPECT_EQ(page.Outline(), "Main(apart near onward touching)");
}

// Shape and zone begin at 1995, where the first picture starts, so the line from 1000 to 1995 is
// lost from them. The picture child instead gets the box around everything, which still begins at
// 1000.
TEST_F(Joining, AFlatSeedTakesTheOutlineOfWhatItTakesIn) {
  // Its own line overlaps nothing, so it is not part of the join and stays a seed.
  const auto flat = Seed("flat", {1000, 1500, 2000, 1500});
  JoinAndGrowBehindImage(MainFrame(
      {flat, page.Picture("reached", {1995, 1000, 3000, 2000}), page.Picture("behind", {2500, 1000, 4000, 2000})}));

  EXPECT_EQ(page.Outline(), "Main(flat)");
  const NupaShape joined(tagRECT{1995, 1000, 4000, 2000});
  EXPECT_EQ(flat->m_shape, joined);
  EXPECT_EQ(flat->m_pZone->m_shape, joined);
  EXPECT_EQ(flat->m_list.front()->m_shape, NupaShape(tagRECT{1000, 1000, 4000, 2000}));
}

// The two rectangles lie end to end on one line. They are replaced by their common box in both the
// area and its zone, even though nothing is joined.
TEST_F(Joining, AFlatSeedOfSeveralRectanglesThatReachesNothingKeepsItsBox) {
  const auto flat = Seed("flat", {1000, 1500, 2000, 1500});
  Reshape(*flat, {{1000, 1500, 1500, 1500}, {1500, 1500, 2000, 1500}});
  JoinAndGrowBehindImage(MainFrame({flat, page.Picture("apart", {5000, 1000, 6000, 2000})}));

  EXPECT_EQ(page.Outline(), "Main(flat apart)");
  const NupaShape box(tagRECT{1000, 1500, 2000, 1500});
  EXPECT_EQ(flat->m_shape, box);
  EXPECT_EQ(flat->m_pZone->m_shape, box);
}

// Pictures with text can be crossed but not taken in. With no loose picture behind them there is
// nothing to gain, so the seed keeps its flat line instead of taking on their outline.
TEST_F(Joining, AFlatSeedThatReachesOnlyPicturesWithTextIsLeftAlone) {
  const auto flat = Seed("flat", {1000, 1500, 2000, 1500});
  const auto captioned = page.Picture("captioned", {1995, 1000, 3000, 2000});
  page.AddLine(*captioned, {2100, 1700, 2900, 1900}, 10);
  const auto labelled = page.Picture("labelled", {2500, 1000, 4000, 2000});
  page.AddLine(*labelled, {2600, 1700, 3900, 1900}, 10);
  JoinAndGrowBehindImage(MainFrame({flat, captioned, labelled}));

  EXPECT_EQ(page.Outline(), "Main(flat captioned labelled)");
  EXPECT_EQ(flat->m_shape, NupaShape(tagRECT{1000, 1500, 2000, 1500}));
}

TEST_F(Joining, AFlatSeedThatGrewIsTakenInOnce) {
  // "flat" grows over "loose" beside the captioned seed, which it cannot take in, and then reaches that seed again:
  // its outline is now in the index twice when the captioned seed takes it in.
  const auto flat = Seed("flat", {1000, 1500, 2000, 1500});
  const auto captioned = Seed("captioned", {2500, 1000, 4000, 2000});
  page.AddLine(*captioned, {2600, 1700, 3900, 1900}, 10);
  JoinAndGrowBehindImage(MainFrame({flat, page.Picture("loose", {1995, 1000, 3000, 2000}), captioned}));

  EXPECT_EQ(page.Outline(), "Main(captioned)");
  const NupaShape joined(tagRECT{1995, 1000, 4000, 2000});
  EXPECT_EQ(captioned->m_shape, joined);
  EXPECT_EQ(captioned->m_pZone->m_shape, joined);
  // The captioned seed keeps its single text line, and the one zone left on the page is its own.
  EXPECT_EQ(CountChildrenOfType(*captioned, NodeType::TextLine), 1);
  EXPECT_EQ(ZoneCount(), 1);
}

TEST_F(Joining, AnAreaDrawnBeyondItsOuterOutlineEndsTheGrowth) {
  const auto seed = Seed("seed", {1000, 1000, 2000, 2000});
  const auto wide = page.Picture("wide", {1500, 1000, 4000, 2000});
  // A negative distance pulls the outer edge in to 4000 - 1500 = 2500, while the picture itself is
  // drawn up to 4000. The seed must still end with the drawn extent.
  wide->m_distfromtext.right = -1500;
  JoinAndGrowBehindImage(MainFrame({seed, wide}));

  EXPECT_EQ(page.Outline(), "Main(seed)");
  EXPECT_EQ(seed->m_shape, NupaShape(tagRECT{1000, 1000, 4000, 2000}));
}

TEST_F(Joining, StackedAreasBecomeOneWithOneZoneAndTheirChain) {
  const auto first = page.Lines("first", {1000, 1000, 5000, 2000}, 1);
  const auto second = page.Lines("second", {1000, 2000, 5000, 3000}, 2);
  // The zone is smaller than its area, so the test can tell that the joined zone takes the shape
  // of the joined area and not the union of the old zones.
  second->m_pZone->m_shape = NupaShape(tagRECT{1500, 2200, 4000, 3000});
  const auto third = page.Lines("third", {1000, 3000, 5000, 4000}, 3);
  const auto onward = page.Lines("onward", {6000, 1000, 9000, 4000}, 1);
  // The last of the three areas is linked to the next column. Since it disappears, both ends of
  // the link have to move to "first".
  third->m_nextArea = onward;
  onward->m_prevArea = third;
  const auto frame = MainFrame({page.Band({page.Column({first, second, third}), page.Column({onward})})});
  // Collected before the join, which moves the lines into "first"; their order must stay the same.
  const NodeList lines = CollectNodesOfType(*first->m_Parent, NodeType::TextLine);

  JoinAreas(rod, frame);
  EXPECT_EQ(page.Outline(), "Main(Band(Column(first) Column(onward)))");
  EXPECT_EQ(first->m_list, lines);
  EXPECT_EQ(first->m_shape, NupaShape(tagRECT{1000, 1000, 5000, 4000}));
  EXPECT_EQ(first->m_pZone->m_shape, first->m_shape);
  // The zones of the areas that were taken in stay listed in the remaining area, although they are
  // no longer counted on the page.
  EXPECT_THAT(first->m_pZoneList, ElementsAre(second->m_pZone, third->m_pZone));
  EXPECT_EQ(ZoneCount(), 2);
  EXPECT_EQ(first->m_nextArea, onward);
  EXPECT_EQ(onward->m_prevArea, first);
  EXPECT_THAT(rod.m_textAreas, ElementsAre(first, onward));
}

// Every case starts from two areas that would join and changes one thing in the lower one. The
// limits come in pairs: a shared edge must be longer than 1440, and the original shapes, kept in
// m_OShape apart from the current ones, may lie up to 2880 apart but must not overlap.
TEST_F(Joining, OnlyAreasThatReadAsOneTextAreJoined) {
  using Area = NupaLArea&;
  const struct {
    const char* name;
    bool joins;
    std::function<void(Area)> changeLower;
  } cases[] = {
      {"shared edge 1441", true, [](Area lower) { lower.ExtendRight(1441 - 4000); }},
      {"shared edge 1440", false, [](Area lower) { lower.ExtendRight(1440 - 4000); }},
      {"not touching", false, [](Area lower) { lower.m_shape.ExtendTop(-1); }},
      {"original gap 2880", true, [](Area lower) { lower.m_OShape.ExtendTop(-2880); }},
      {"original gap 2881", false, [](Area lower) { lower.m_OShape.ExtendTop(-2881); }},
      {"originals overlap", false, [](Area lower) { lower.m_OShape.ExtendTop(1); }},
      {"near font size", true, [](Area lower) { lower.m_mostFontSize = 1000; }},
      {"other font size", false, [](Area lower) { lower.m_mostFontSize = 1001; }},
      {"language", false, [](Area lower) { lower.m_pZone->m_language = 5; }},
      {"border", false, [](Area lower) { lower.m_border.top.type = L_LINE_NOSET; }},
      {"colour", false, [](Area lower) { lower.m_backgroundColor = 0x00ffff; }},
      {"footer", false, [](Area lower) { lower.m_sign |= SGN_HeaderORFooter; }},
      {"user's zone", false, [](Area lower) { lower.m_zoneOrigin = L_ZO_USER; }},
      {"no zone", false, [](Area lower) { lower.m_pZone.reset(); }},
  };
  for (const auto& test : cases) {
    // A join cannot be undone and the change stays in the area, so each case gets its own page and
    // its own detector; only the settings are shared.
    LayoutBuilder fresh;
    CROD detector(fresh.header, {}, {}, &settings);
    const auto lower = fresh.Text("lower", {1000, 2000, 5000, 6000});
    const auto column = fresh.Column({fresh.Text("upper", {1000, 1000, 5000, 2000}), lower});
    const auto frame = fresh.Frame({fresh.Band({column})});
    fresh.Add({frame});
    test.changeLower(*lower);
    JoinAreas(detector, frame);
    EXPECT_THAT(column->m_areas, SizeIs(test.joins ? 1 : 2)) << test.name;
  }
}

TEST_F(Joining, WhatStandsBetweenOrInTheAreasKeepsThemApart) {
  const auto column =
      page.Column({page.Text("upper", {1000, 1000, 5000, 2000}), page.Text("lower", {1000, 2000, 5000, 4000})});
  const auto frame = MainFrame({page.Band({column})});
  // Not part of the frame at first. The loop below uses just its zone, by listing it among the
  // ignored zones of rod.
  const auto other = page.Text("other", {2000, 3000, 3000, 3500});

  // The first box covers a strip at the top of the lower area, where the two areas meet. The
  // second runs across the lower area and sticks out on both sides.
  for (const tagRECT& box : {tagRECT{2000, 2000, 3000, 2100}, tagRECT{500, 3000, 6000, 3100}}) {
    other->m_pZone->m_shape = NupaShape(box);
    rod.m_ignoreZones = {other->m_pZone};
    JoinAreas(rod, frame);
    EXPECT_THAT(column->m_areas, SizeIs(2));
  }
  rod.m_ignoreZones.clear();
  // Now the area itself stands in the way as an object of the frame, while its zone is no longer
  // on the list.
  frame->AddFrame(other);
  JoinAreas(rod, frame);
  EXPECT_THAT(column->m_areas, SizeIs(2));

  // The final join shows that nothing but the obstacles held the areas apart. It has to come last,
  // because the column has one area afterwards.
  frame->RemoveFrame(other);
  JoinAreas(rod, frame);
  EXPECT_THAT(column->m_areas, SizeIs(1));
}

// The texts are 200 apart with a line between them, yet the forced way merges them into a new area
// with all 2 + 1 text lines. The line moves out beside it.
TEST_F(Joining, AFrameOfStackedTextBecomesOneAreaAtADistance) {
  const auto column =
      page.Column({page.Lines("upper", {1000, 1000, 3000, 2000}, 2), page.RuleLine("line", {1000, 2100, 3000, 2110}),
                   page.Lines("lower", {1000, 2200, 3000, 3000}, 1)});
  const auto inner = page.Frame({900, 800, 3300, 3400}, {page.Band({column})});
  const auto frame = MainFrame({inner});

  ForcedFrame2SingleArea(rod, inner);
  EXPECT_EQ(page.Outline(), "Main(LArea line)");
  const auto merged = FindFirstNode<NupaLArea>(*frame);
  EXPECT_THAT(merged->m_list, SizeIs(3));
  // The space between text and frame is kept as the distance around the new area: 100 on the left,
  // 200 above, 300 on the right and 400 below.
  EXPECT_EQ(merged->OuterBox(), (tagRECT{900, 800, 3300, 3400}));
  EXPECT_EQ(ZoneCount(), 1);
}

// The text lies two frames deep, and both frames disappear. Their visible looks must survive, so
// the text gets the border and grows from its own box to that of the outer frame.
TEST_F(Joining, AVisibleFrameHandsItsLooksToItsOnlyArea) {
  const auto text = page.Text("text", {1000, 1000, 3000, 2000});
  const auto inner = page.BorderedFrame({page.Frame({text})});
  inner->m_shape = NupaShape(tagRECT{900, 900, 3100, 2100});
  const auto frame = MainFrame({page.Band({page.Column({inner, page.Text("after", {900, 3000, 3100, 4000})})})});

  ForcedFrame2SingleArea(rod, inner);
  EXPECT_EQ(page.Outline(), "Main(Band(Column(text after)))");
  EXPECT_EQ(text->Box(), (tagRECT{900, 900, 3100, 2100}));
  EXPECT_EQ(text->m_border.left, LayoutBuilder::kThinLine);
  EXPECT_THAT(page.Findings(*frame), IsEmpty());
}

// Each frame has a trait that speaks against replacing it: a border around a text with its own
// colour, a form, a distance on the left, or two columns side by side. The outline must be the
// same before and after.
TEST_F(Joining, SomeFramesStay) {
  const auto text = [&](const std::string& name, int32_t left) {
    return page.Lines(name, {left, 1000, left + 1000, 2000}, 1);
  };
  const auto coloured = text("coloured", 1000);
  coloured->m_backgroundColor = 0x00ffff;
  const auto form = page.Frame({text("form", 1000)});
  form->m_frameTypeFlags = LFT_FormZone;
  const auto spaced = page.Frame({text("spaced", 1000)});
  spaced->m_distfromtext.left = 10;
  const auto columns = page.Frame({page.Band({page.Column({text("a", 3000)}), page.Column({text("b", 5000)})})});
  const auto frame = MainFrame({page.BorderedFrame({coloured}), form, spaced, columns});
  // This frame lies directly on the page and not inside the main frame.
  page.Add({page.Frame({text("on the page", 1000)})});
  const std::string before = page.Outline();

  for (const auto& inner : NodesOf<NupaLFramed>(page.logPage->m_list)) ForcedFrame2SingleArea(rod, inner);
  EXPECT_EQ(page.Outline(), before);
}

}  // namespace
