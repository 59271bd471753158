/*
 * Checks the geometry of shapes made of half-open rectangles and a bounding box. Tests build their
 * input with Stack, run an operation and compare the outcome with an expected shape, box or ratio.
 * Fixed cases pin down how rectangles are cut, bridged and ordered, while the random test paints
 * them into a bit grid and compares the covered cells. No state passes from one test to the next.
 */
#include <bitset>
#include <random>

#include "Nupa/geometry/CRectSet.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "PlainNode.h"

namespace {

using testing::ElementsAre;

using Shapes = PlainNodeTest;

// Chain insertion bridges gaps. {20,0,80,10} plus {0,20,50,30} gets the bridge {20,10,50,20} over
// the shared columns. Without shared columns, as with {20,0,40,10} and {50,20,100,30}, the bridge
// spans both, from 20 to 100. If the two meet at y 10 with no gap, the bridge is the single row 10
// to 11, taken from the added rectangle.
TEST_F(Shapes, RectSetInsertionModes) {
  constexpr auto kChain = RectInsertion::Chain;
  // Slab insertion cuts at horizontal edges and joins what overlaps or touches within a band:
  // {0,0,50,50} plus {50,20,80,70} gives {0,20,80,50}. Starting at 60 instead, the added part
  // stays separate.
  constexpr auto kSlab = RectInsertion::Slab;
  const struct {
    RectInsertion mode;
    Rects before;
    tagRECT added;
    Rects after;
  } kCases[] = {
      // Below the chain.
      {kChain, {{20, 0, 80, 10}}, {0, 20, 100, 30}, {{20, 0, 80, 20}, {0, 20, 100, 30}}},
      {kChain, {{20, 0, 80, 10}}, {0, 20, 50, 30}, {{20, 0, 80, 10}, {20, 10, 50, 20}, {0, 20, 50, 30}}},
      {kChain, {{20, 0, 80, 10}}, {50, 20, 100, 30}, {{20, 0, 80, 10}, {50, 10, 80, 20}, {50, 20, 100, 30}}},
      {kChain, {{20, 0, 80, 10}}, {20, 20, 80, 30}, {{20, 0, 80, 30}}},
      {kChain, {{20, 0, 40, 10}}, {50, 10, 100, 30}, {{20, 0, 40, 10}, {20, 10, 100, 11}, {50, 11, 100, 30}}},
      {kChain, {{20, 0, 40, 10}}, {50, 20, 100, 30}, {{20, 0, 40, 10}, {20, 10, 100, 20}, {50, 20, 100, 30}}},
      // Above it.
      {kChain, {{20, 50, 80, 60}}, {0, 20, 100, 30}, {{0, 20, 100, 30}, {20, 30, 80, 60}}},
      {kChain, {{20, 50, 80, 60}}, {20, 20, 80, 30}, {{20, 20, 80, 60}}},
      {kChain, {{20, 50, 80, 60}}, {30, 20, 70, 30}, {{30, 20, 70, 50}, {20, 50, 80, 60}}},
      // Within it.
      {kChain,
       {{20, 0, 80, 10}, {10, 10, 90, 20}},
       {0, 5, 50, 15},
       {{20, 0, 80, 5}, {0, 5, 80, 10}, {0, 10, 90, 15}, {10, 15, 90, 20}}},
      {kChain, {{20, 50, 80, 60}}, {0, 40, 100, 55}, {{0, 40, 100, 50}, {0, 50, 100, 55}, {20, 55, 80, 60}}},

      {kSlab, {{0, 0, 50, 50}}, {30, 20, 80, 70}, {{0, 0, 50, 20}, {0, 20, 80, 50}, {30, 50, 80, 70}}},
      {kSlab, {{0, 0, 50, 50}}, {60, 20, 80, 70}, {{0, 0, 50, 50}, {60, 20, 80, 50}, {60, 50, 80, 70}}},
      {kSlab, {{0, 0, 50, 50}}, {50, 20, 80, 70}, {{0, 0, 50, 20}, {0, 20, 80, 50}, {50, 50, 80, 70}}},
      {kSlab,
       {{0, 0, 20, 50}, {60, 0, 80, 50}},
       {10, 10, 70, 40},
       {{0, 0, 20, 10}, {60, 0, 80, 10}, {0, 10, 80, 40}, {0, 40, 20, 50}, {60, 40, 80, 50}}},
      {kSlab, {{0, 0, 20, 50}, {60, 0, 80, 50}}, {30, 10, 50, 40}, {{0, 0, 20, 50}, {60, 0, 80, 50}, {30, 10, 50, 40}}},
      {kSlab, {{10, 10, 20, 20}}, {0, 0, 50, 50}, {{0, 0, 50, 10}, {0, 10, 50, 20}, {0, 20, 50, 50}}},

      {RectInsertion::Plain, {{0, 0, 50, 50}}, {30, 20, 80, 70}, {{0, 0, 50, 50}, {30, 20, 80, 70}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(&test - kCases);
    CRectSet set(Stack(test.before));
    set.AddRect(test.added, test.mode);
    EXPECT_EQ(set.ToShape(), Stack(test.after));
  }
}

TEST_F(Shapes, NormalizingBridgesGapsWithinTheBounds) {
  const NupaShape scattered = Stack({{0, 0, 50, 10}, {60, 0, 100, 10}, {0, 30, 50, 40}});
  NupaShape shape = scattered;
  shape.NormalizeRects();
  EXPECT_EQ(shape, Stack({{0, 0, 100, 10}, {0, 10, 50, 30}, {0, 30, 50, 40}}));

  shape = scattered;
  // The two arguments bound the bridge between the rows: its left edge becomes 10 instead of 0,
  // while its right edge 50 is already below 70.
  shape.NormalizeRects(10, 70);
  EXPECT_EQ(shape.rects[1], (tagRECT{10, 10, 50, 30}));

  shape = {};
  shape.boundingRect = {5, 5, 20, 20};
  shape.NormalizeRects();
  EXPECT_EQ(shape, Stack({{5, 5, 20, 20}}));
}

TEST_F(Shapes, OptimizingJoinsWhatLinesUp) {
  const std::pair<Rects, Rects> kCases[] = {
      {{{0, 0, 50, 10}, {0, 10, 50, 20}, {0, 20, 60, 30}}, {{0, 0, 50, 20}, {0, 20, 60, 30}}},
      {{{80, 0, 90, 10}, {0, 0, 50, 10}, {50, 0, 80, 10}}, {{0, 0, 90, 10}}},
      {{{0, 0, 50, 10}, {0, 0, 50, 10}}, {{0, 0, 50, 10}}},
      {{{0, 20, 60, 30}, {0, 0, 50, 10}}, {{0, 20, 60, 30}, {0, 0, 50, 10}}},  // nothing to join: not even reordered
  };
  for (const auto& [before, after] : kCases) {
    NupaShape shape = Stack(before);
    OptimizeShape(shape);
    EXPECT_EQ(shape, Stack(after));
  }
}

// The return value tells whether the rest is still a chain. A hole leaves two pieces side by side
// in the band 20 to 60, and a cut right across leaves two pieces that do not touch, so both give
// false. Taking everything away gives true.
TEST_F(Shapes, StrictSubtractionRefusesWhatBreaksTheChain) {
  const NupaShape square = Stack({{0, 0, 100, 100}});
  const struct {
    tagRECT cut;
    bool chain;
    Rects rest;
  } kCases[] = {
      {{20, 20, 60, 60}, false, {{0, 0, 100, 20}, {0, 20, 20, 60}, {60, 20, 100, 60}, {0, 60, 100, 100}}},
      {{-10, 20, 60, 60}, true, {{0, 0, 100, 20}, {60, 20, 100, 60}, {0, 60, 100, 100}}},
      {{-10, 40, 200, 60}, false, {{0, 0, 100, 40}, {0, 60, 100, 100}}},
      {{100, 0, 300, 300}, true, {{0, 0, 100, 100}}},
      {{-10, -10, 200, 200}, true, {}},
  };
  for (const auto& test : kCases) {
    NupaShape free = square;
    NupaShape strict = square;
    EXPECT_EQ(SubtractRectFromShape(free, test.cut), test.chain);
    EXPECT_EQ(SubtractRectFromShape(strict, test.cut, Subtraction::Strict), test.chain);
    EXPECT_EQ(free.rects, test.rest);
    EXPECT_EQ(strict, test.chain ? free : square);
  }

  NupaShape shape = square;
  // The first cut alone would succeed, but the second makes a hole, so neither may remain. Without
  // a mode this call is all or nothing, whereas SubtractRectFromShape without a mode cuts even
  // when it returns false.
  EXPECT_FALSE(shape.SubtractAllRects(Stack({{0, 0, 100, 10}, {40, 40, 60, 60}})));
  EXPECT_EQ(shape, square);
}

constexpr int kGridSize = 16;
using Grid = std::bitset<kGridSize * kGridSize>;

// Cell (x, y) is bit y * 16 + x, with right and bottom excluded. Coordinates must stay within 0 to
// 16: an x past the last column would silently paint the next row.
Grid Painted(std::span<const tagRECT> rects) {
  Grid grid;
  for (const tagRECT& rect : rects) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) grid.set(y * kGridSize + x);
    }
  }
  return grid;
}

TEST_F(Shapes, RandomShapesAgreeWithAPaintedGrid) {
  std::mt19937 random(7);
  const auto randomRects = [&random] {
    Rects rects(1 + random() % 7);
    for (tagRECT& rect : rects) {
      rect.left = random() % kGridSize;
      rect.top = random() % kGridSize;
      // The remainder lies in 0 to 15 - left, so right ends between left + 1 and 16. No rectangle
      // is empty, and the divisor is at least 1.
      rect.right = rect.left + 1 + random() % (kGridSize - rect.left);
      rect.bottom = rect.top + 1 + random() % (kGridSize - rect.top);
    }
    return rects;
  };
  for (int round = 0; round < 3000 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    const Rects rects = randomRects();
    const Rects others = randomRects();
    for (RectInsertion mode : {RectInsertion::Plain, RectInsertion::Chain, RectInsertion::Slab}) {
      CRectSet set;
      for (const tagRECT& rect : rects) set.AddRect(rect, mode);
      const Grid covered = Painted(set.Rects());
      // Plain insertion must cover exactly the input cells. The other modes may add bridges, so
      // for them the input has to be covered but extra cells are allowed; the next check keeps
      // those within the bounding box.
      EXPECT_EQ(mode == RectInsertion::Plain ? covered : covered & Painted(rects), Painted(rects));
      EXPECT_EQ(set.UnionBox(), Stack(rects).boundingRect);
      EXPECT_TRUE(std::ranges::is_sorted(set.Rects(), RectLess));
    }
    NupaShape difference = Stack(rects);
    // Free is needed here, because a strict subtraction would leave the shape untouched whenever
    // the rest is no chain.
    difference.SubtractAllRects(Stack(others), Subtraction::Free);
    EXPECT_EQ(Painted(difference.rects), Painted(rects) & ~Painted(others));

    NupaShape clipped = Stack(rects);
    clipped.ClipTo(Stack(others));
    EXPECT_EQ(Painted(clipped.rects), Painted(rects) & Painted(others));
    EXPECT_EQ(Overlaps(Stack(rects), Stack(others)), Painted(clipped.rects).any());
  }
}

TEST_F(Shapes, CoverRatioOfRectanglesLinesAndPoints) {
  const NupaShape twoBars = Stack({{0, 0, 10, 4}, {0, 6, 10, 10}});
  // The bars cover 80 of 200 units of area, hence 0.4. A box without width or height is measured
  // by length instead: 8 of 10, then 5 of 20 along y 4, where the lower edge of the first bar
  // still counts as covered.
  EXPECT_FLOAT_EQ(GetShapeCoverRatio(twoBars, {0, 0, 20, 10}), 0.4f);
  EXPECT_FLOAT_EQ(GetShapeCoverRatio(twoBars, {5, 0, 5, 10}), 0.8f);
  EXPECT_FLOAT_EQ(GetShapeCoverRatio(twoBars, {5, 4, 25, 4}), 0.25f);
  EXPECT_TRUE(Covers(twoBars, {10, 10, 10, 10}));
  EXPECT_FALSE(Covers(twoBars, {5, 5, 5, 5}));
  // The area is 11999 * 15001 = 179996999, above 2^24, where a float cannot hold every whole
  // number. Full cover must still be recognised despite rounding.
  EXPECT_TRUE(Covers(Stack({{0, 0, 12001, 7001}, {0, 7001, 12001, 15003}}), {1, 1, 12000, 15002}));

  // Eighty equal cells that tile a page-sized box cover it wholly.
  NupaShape grid;
  for (int32_t top = 0; top < 15000; top += 1500) {
    for (int32_t left = 0; left < 7000; left += 875) grid.rects.push_back({left, top, left + 875, top + 1500});
  }
  grid.boundingRect = {0, 0, 7000, 15000};
  EXPECT_TRUE(Covers(grid, {0, 0, 7000, 15000}));
}

TEST_F(Shapes, EdgesMoveWithTheRectanglesOnThem) {
  NupaShape shape = Stack({{10, 0, 13, 10}, {12, 10, 40, 20}});
  shape.ExtendLeft(4);
  shape.ExtendRight(5);
  shape.ExtendTop(1);
  shape.ExtendBottom(2);
  EXPECT_EQ(shape, Stack({{6, -1, 13, 10}, {12, 10, 45, 22}}));

  // The left limit moves from 6 to 20. The upper rectangle ends at 13, before that limit, so it
  // shrinks to one unit at its right edge instead of turning inside out, and the bounding box no
  // longer encloses it.
  shape.ExtendLeft(-14);
  EXPECT_EQ(shape.rects, (Rects{{12, -1, 13, 10}, {20, 10, 45, 22}}));
  EXPECT_EQ(shape.boundingRect.left, 20);
}

TEST_F(Shapes, IntersectionNeedsMoreThanTouching) {
  NupaShape shape = Stack({{0, 0, 50, 50}});
  EXPECT_FALSE(shape.IntersectWith(Stack({{50, 0, 90, 50}})));
  EXPECT_EQ(shape, Stack({{0, 0, 50, 50}}));
  EXPECT_TRUE(shape.IntersectWith(Stack({{40, 10, 90, 90}})));
  EXPECT_EQ(shape, Stack({{40, 10, 50, 50}}));
}

TEST_F(Shapes, ABarJoinsOnlyTheLeftOfTwoLegs) {
  const tagRECT left{0, 10, 10, 30};
  const tagRECT right{20, 10, 30, 30};
  const tagRECT above{0, 0, 30, 10};
  const tagRECT below{0, 30, 30, 40};
  // The bar touches both legs but is joined to the left one, although the right leg comes first in
  // the input.
  EXPECT_THAT(Stack({right, left, above}).SplitIntoConnectedShapes(false),
              ElementsAre(Stack({above, left}), Stack({right})));
  EXPECT_THAT(Stack({right, left, below}).SplitIntoConnectedShapes(false),
              ElementsAre(Stack({left, below}), Stack({right})));
  EXPECT_THAT(Stack({{0, 0, 20, 20}, {10, 0, 30, 20}}).SplitIntoConnectedShapes(true),
              ElementsAre(Stack({{0, 0, 30, 20}})));
}

TEST_F(Shapes, NearEdgesAlignWithinTheirLimits) {
  const NupaShape ragged = Stack({{1000, 0, 6000, 10}, {1100, 10, 6150, 20}, {5000, 20, 5900, 30}});
  NupaShape shape = ragged;
  // The outermost edge is the target. Left 1100 moves 100 to 1000 and right 6000 moves 150 to
  // 6150, but 5900 is 250 away from 6150 and stays.
  shape.AlignRectEdges(200, 200);
  EXPECT_EQ(shape, Stack({{1000, 0, 6150, 10}, {1000, 10, 6150, 20}, {5000, 20, 5900, 30}}));

  shape = ragged;
  shape.AlignRectEdges(200, 0, std::array{500, 50, 500});
  EXPECT_EQ(shape, ragged);
}

// A left shift of 60 is trimmed and the pieces merge, while a shift of exactly 100 stays. The last
// case has far larger shifts, but its upper part is just 100 high, so it is cut to the columns 300
// to 500 below it.
TEST_F(Shapes, TrimmingCutsSmallShiftsAndFlatSteps) {
  const std::pair<Rects, Rects> kCases[] = {
      {{{40, 0, 500, 150}, {100, 150, 500, 400}}, {{100, 0, 500, 400}}},
      {{{0, 0, 500, 150}, {100, 150, 500, 400}}, {{0, 0, 500, 150}, {100, 150, 500, 400}}},
      {{{0, 0, 900, 100}, {300, 100, 500, 400}}, {{300, 0, 500, 400}}},
  };
  for (const auto& [before, after] : kCases) {
    NupaShape shape = Stack(before);
    shape.TrimSteps(100, 100);
    EXPECT_EQ(shape, Stack(after));
  }
}

TEST_F(Shapes, TheBoxOfNodesLeavesOutUnsetOnes) {
  EXPECT_EQ(ShapeFromNodeList({Node('a', {10, 10, 20, 20}), Node('b'), Node('c', {50, 5, 60, 15})}),
            Stack({{10, 5, 60, 20}}));
  // An empty list gives the unset rectangle, so callers can tell it from a real box.
  EXPECT_EQ(ShapeFromNodeList({}), NupaShape(kUnsetRect));
}

}  // namespace
