/*
 * Checks the index of node shapes and the searches that grow a shape or a frame through it. The
 * fixture holds one index over an area of 5000 by 5000; Put fills it with named texts, and the
 * tests compare the names and gaps that queries return. The index keeps its entries between
 * queries, so a later check in a test depends on what was added or removed before it. The last
 * test builds its own index and trees.
 */
#include "DetectorFixture.h"
#include "ReadOrder/shared/BuildFrameAroundNode.h"
#include "ReadOrder/shared/ExtendAreaShapes.h"
#include "ReadOrder/shared/LightFrameSearch.h"
#include "ReadOrder/shared/ShapeGrowth.h"

namespace {

using testing::ElementsAre;
using Tag = NupaNodeShapeObject::Tag;

class ShapeSearch : public DetectorFixture {
 protected:
  NupaNodeShapeObject::Position Put(const std::string& name, const tagRECT& box, Tag tag = Tag::First) {
    return list.AddNode(NupaShape(box), page.Text(name, box), tag);
  }
  std::string Name(NupaNodeShapeObject::Position entry) {
    return entry == list.end() ? "" : page.Outline(*entry->node);
  }
  std::string Found(const NupaNodeShapeObject::Nearest& nearest) {
    return nearest ? Name(nearest.entry) + " " + std::to_string(nearest.gap) : "";
  }
  std::vector<std::string> LightFrames() {
    std::vector<std::string> frames;
    NupaShape shape;
    // Nodes and shape live on through all rounds. A round that returns true without nodes adds an
    // empty string, so the number of results also tells how many rounds the search took to end.
    for (NodeList nodes; FindLightFrameCandidates(list, nodes, shape);) frames.push_back(page.OutlineOf(nodes));
    return frames;
  }

  NupaNodeShapeObject list{tagRECT{0, 0, 5000, 5000}};
};

TEST_F(ShapeSearch, NearestEntryBySideWithTiesGoingUpAndLeft) {
  const NupaShape query(tagRECT{1000, 1000, 2000, 2000});
  Put("overlapping", {1900, 1900, 2100, 2100});
  Put("below", {1000, 2100, 1500, 2200});
  Put("above", {1000, 800, 1500, 900});
  Put("above too", {1500, 800, 2000, 900});
  Put("right", {2050, 1000, 2200, 1500});
  Put("left", {800, 1000, 950, 1500});
  // Above and below are both 100 away, left and right both 50. Ties go to the upper and to the
  // left one, and of the two above the left one wins. The overlapping entry is no answer for any
  // side.
  const std::pair<ShapeSides, const char*> cases[] = {
      {ShapeSides::Top, "above"}, {ShapeSides::Bottom, "below"}, {ShapeSides::TopAndBottom, "above"},
      {ShapeSides::Left, "left"}, {ShapeSides::Right, "right"},  {ShapeSides::LeftAndRight, "left"},
      {ShapeSides::All, "left"},  {ShapeSides{5}, ""},
  };
  for (const auto& [sides, name] : cases) EXPECT_EQ(Name(list.FindNearest(query, sides)), name);

  Put("diagonal", {900, 900, 970, 960});  // 30 and 40 away: as near as the left one
  EXPECT_EQ(Name(list.FindNearest(query, ShapeSides::All)), "diagonal");
  EXPECT_EQ(Name(list.FindNearest(query, ShapeSides::Top)), "above");
}

TEST_F(ShapeSearch, OverlappingNeighboursWinExceptBelow) {
  const auto middle = Put("middle", {1000, 1000, 2000, 2000});
  Put("above", {1200, 800, 1800, 960}, Tag::Second);
  Put("overTop", {1200, 900, 1800, 1005});
  Put("overBottom", {1200, 1995, 1800, 2010});
  const auto below = Put("below", {1200, 2040, 1800, 2100});
  // overTop reaches 5 into the middle one and wins with its negative gap. overBottom does the same
  // at the lower edge but is passed over for the entry 40 below.
  EXPECT_EQ(Found(list.FindNearestAbove(middle)), "overTop -5");
  EXPECT_EQ(Found(list.FindNearestAbove(middle, Tag::Second)), "above 40");
  EXPECT_EQ(Found(list.FindNearestBelow(middle)), "below 40");
  EXPECT_EQ(Found(list.FindNearestLeft(middle)), "");
  EXPECT_EQ(Found(list.FindNearestBelow(list.end())), "");

  // Growing the node's own shape, without adding it again, brings the gap from 40 to 0.
  below->node->m_shape.ExtendTop(40);
  Put("right", {2300, 1200, 2400, 1800});
  EXPECT_EQ(Found(list.FindNearestBelow(middle)), "below 0");
  EXPECT_EQ(Found(list.FindNearestRight(middle)), "right 300");
  EXPECT_TRUE(list.RemoveNodeOfEntry(below));
  EXPECT_EQ(Found(list.FindNearestBelow(middle)), "");
}

TEST_F(ShapeSearch, RemovingATagFreesTheRoomOfItsEntries) {
  const auto kept = Put("kept", {1000, 1000, 2000, 2000});
  Put("beside", {2300, 1000, 3000, 2000}, Tag::Second);
  Put("touching", {1000, 2000, 2000, 3000}, Tag::Second);
  list.Build();
  list.GrowShapesToNeighbours();
  // Left and top run to the edge of the area, the right side stops at 2300 and the bottom stays at
  // 2000, where the next entry touches.
  EXPECT_EQ(kept->node->m_extShape, NupaShape(tagRECT{0, 0, 2300, 2000}));

  EXPECT_TRUE(list.RemoveEntriesWithTag(Tag::Second));
  EXPECT_FALSE(list.RemoveEntriesWithTag(Tag::Second));
  list.GrowShapesToNeighbours();
  EXPECT_EQ(kept->node->m_extShape, NupaShape(tagRECT{0, 0, 5000, 5000}));
  EXPECT_TRUE(list.RemoveEntriesWithTag(Tag::Any));
  EXPECT_TRUE(list.empty());
}

TEST_F(ShapeSearch, AreasInColumnsEachExtendOverTheWholeGap) {
  const auto left = page.Text("left", {1000, 1000, 2000, 2000});
  const auto right = page.Text("right", {2300, 1000, 3000, 2000});
  ExtendAreaShapes(*page.Frame({page.Band({page.Column({left})}), right}), list);
  // Both results contain the gap from 2000 to 2300: extended shapes may overlap one another.
  EXPECT_EQ(left->m_extShape, NupaShape(tagRECT{0, 0, 2300, 5000}));
  EXPECT_EQ(right->m_extShape, NupaShape(tagRECT{2000, 0, 5000, 5000}));
}

TEST_F(ShapeSearch, GrowthFollowsAChainOfOverlapsAndThenTheNearestEntry) {
  Put("second", {250, 100, 400, 200});
  Put("first", {150, 100, 300, 200});
  Put("touching", {400, 100, 500, 200});
  Put("below", {100, 300, 200, 400});
  NupaNodeShapeObject::Positions hits;
  NupaShape shape(tagRECT{100, 100, 200, 200});
  // From 200 the shape meets first at 150 and grows to 300, which meets second at 250 and gives
  // 400. The entry that starts at 400 merely touches and stays out.
  EXPECT_TRUE(GrowShapeByOverlaps(list, shape, hits));
  EXPECT_EQ(shape, NupaShape(tagRECT{100, 100, 400, 200}));
  EXPECT_FALSE(ExtendShapeToNeighbours(list, shape, ShapeSides::Top, hits));
  EXPECT_TRUE(ExtendShapeToNeighbours(list, shape, ShapeSides::Bottom, hits));
  EXPECT_EQ(hits.size(), 3u);
  EXPECT_EQ(page.OutlineOf(CollectOverlappingNodes(list, shape)), "second first below");

  NupaShape unset;
  EXPECT_FALSE(GrowShapeByOverlaps(list, unset, hits));
  EXPECT_EQ(unset, NupaShape());
}

TEST_F(ShapeSearch, LightFramesGrowUpToTheObjectsThatAreNoCandidates) {
  Put("a", {100, 100, 200, 200});
  Put("b", {300, 100, 400, 200});
  Put("text", {100, 300, 400, 400}, Tag::Second);
  Put("lone", {100, 500, 200, 600});
  Put("onText", {350, 350, 450, 650});
  EXPECT_THAT(LightFrames(), ElementsAre("a b", "", ""));
}

TEST_F(ShapeSearch, LightFramePrefersItsOwnRowToANearerDiagonal) {
  // The diagonal one is 5 away both ways, the one in the row 30. A box around all three would
  // cover the text at 1150, 900, so the search has to choose between them.
  Put("seed", {1000, 1000, 1100, 1100});
  Put("diagonal", {890, 890, 995, 995});
  Put("inRow", {1130, 1000, 1200, 1100});
  Put("text", {1150, 900, 1200, 950}, Tag::Second);  // keeps the three apart
  EXPECT_THAT(LightFrames(), ElementsAre("seed inRow", ""));
}

TEST_F(ShapeSearch, LightFrameSearchEndsOnCandidatesWithoutSurface) {
  Put("seed", {1000, 1000, 1100, 1100});
  // Two neighbours of width 0. The search must not try them for ever: three entries give three
  // empty rounds, then it ends.
  Put("left", {900, 1000, 900, 1100});
  Put("right", {1200, 1000, 1200, 1100});
  EXPECT_THAT(LightFrames(), ElementsAre("", "", ""));
}

TEST_F(ShapeSearch, FrameAroundANodeLiftsOnlyAShortAreaOutOfItsColumn) {
  // The caption starts 100 below the picture. At a height of 1440 it leaves the column and shares
  // a new frame with the picture; one twip more leaves the tree as it was.
  for (const auto& [height, outline] : {std::pair{1440, "Band(Column(body) Frame(picture caption))"},
                                        std::pair{1441, "Band(Column(caption body) picture)"}}) {
    const auto picture = page.Picture("picture", {2000, 1000, 3000, 2000});
    const auto caption = page.Text("caption", {2000, 2100, 3000, 2100 + height});
    const auto band = page.Band({page.Column({caption, page.Text("body", {1000, 4000, 4000, 9000})}), picture});
    NupaNodeShapeObject objects;
    objects.AddNodes({picture, caption});
    BuildFrameAroundNode(*band, *picture, objects);
    EXPECT_EQ(page.Outline(*band), outline);
  }
}

}  // namespace
