/*
 * Places named shapes in an area of 1000 by 1000 and checks the distances, overlaps, neighbours
 * and widened steps that the shape list works out. Entries are added first, then Build computes
 * the neighbour data that the gap, side and widening calls use. Each entry keeps a shape of its
 * own beside its node's, and results are compared as strings of node names.
 */
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "PlainNode.h"

namespace {

using Tag = NupaNodeShapeObject::Tag;
using OverlapTest = NupaNodeShapeObject::OverlapTest;

class ShapeList : public PlainNodeTest {
 protected:
  // The entry gets a copy of the node's shape as a starting point, and the returned position is
  // what the gap and widening calls take.
  NupaNodeShapeObject::Position Add(char name, const Rects& rects, Tag tag = Tag::Second) {
    const NupaNodePtr node = Node(name);
    node->m_shape = Stack(rects);
    return m_list.AddNode(node->m_shape, node, tag);
  }

  static std::string NamesAt(const NupaNodeShapeObject::Positions& entries) {
    NodeList nodes;
    for (const auto& entry : entries) nodes.push_back(entry->node);
    return Names(nodes);
  }

  NupaNodeShapeObject m_list{tagRECT{0, 0, 1000, 1000}};
};

TEST_F(ShapeList, GapsReachTheNearestNeighbourAsOfTheLastBuild) {
  const auto a = Add('a', {{0, 0, 100, 100}});
  const auto b = Add('b', {{200, 0, 300, 100}});
  Add('c', {{250, 400, 600, 500}});
  m_list.Build();
  // Moves the right side from 100 to 150 after the build. The gap to b still reads 200 - 100 =
  // 100, since gaps are not recomputed on a change of shape.
  a->shape.ExtendRight(50);

  EXPECT_EQ(m_list.GapsOf(*a, 0), (NeighbourGaps{.up = 0, .down = 900, .right = 100, .left = 0}));
  EXPECT_EQ(m_list.GapsOf(*b, 0), (NeighbourGaps{.up = 0, .down = 300, .right = 700, .left = 100}));

  EXPECT_FALSE(m_list.RemoveNode(Node('x')));
  EXPECT_TRUE(m_list.RemoveNode(b->node));
  // Removal computes the gaps anew, now from the moved side and without b: 1000 - 150 = 850.
  EXPECT_EQ(m_list.GapsOf(*a, 0).right, 850);
}

TEST_F(ShapeList, OverlapMarksAllButTheContained) {
  Add('a', {{0, 0, 100, 100}});
  Add('b', {{50, 50, 150, 150}});
  Add('c', {{500, 0, 900, 400}});
  Add('d', {{600, 100, 700, 200}});
  Add('e', {{900, 0, 950, 400}});
  const auto f = Add('f', {{0, 500, 100, 620}, {0, 600, 200, 700}});
  m_list.Build();

  // a and b overlap each other, c contains d, and the two rectangles of f overlap between 600 and
  // 620. The contained d and e, which merely touches c, are left out.
  EXPECT_EQ(Names(m_list.GetNodes()), "abcf");
  EXPECT_EQ(m_list.GapsOf(*f, 0), (NeighbourGaps{.up = 350, .down = NeighbourGaps::kOverlap, .right = 900, .left = 0}));
}

TEST_F(ShapeList, QueriesByBoxRectangleTagAndSide) {
  const auto corner = Add('a', {{0, 0, 300, 100}, {0, 100, 100, 300}}, Tag::First);
  Add('b', {{200, 200, 400, 400}});
  Add('c', {{0, 600, 50, 700}});
  const NupaShape query = Stack({{100, 100, 250, 250}});

  // The query lies within the bounding box of the L-shaped a but only touches its two rectangles,
  // so the finer test drops it.
  EXPECT_EQ(NamesAt(m_list.FindOverlapping(query, OverlapTest::Boxes)), "ab");
  EXPECT_EQ(NamesAt(m_list.FindOverlapping(query, OverlapTest::Rectangles)), "b");
  EXPECT_EQ(NamesAt(m_list.FindOverlapping(query, OverlapTest::Boxes, Tag::First)), "a");

  m_list.Build(NupaNodeShapeObject::BuildMode::WithNeighbourLists);
  const auto& neighbours = m_list.NeighboursOf(*corner);
  // Neighbours are gathered over both rectangles: b lies below the upper one and c below the lower
  // one.
  EXPECT_EQ(NamesAt(neighbours.downward), "bc");
  EXPECT_EQ(NamesAt(neighbours.rightward), "b");
  EXPECT_EQ(NamesAt(neighbours.overlapping), "b");
  EXPECT_EQ(NamesAt(neighbours.upward) + NamesAt(neighbours.leftward), "");
}

TEST_F(ShapeList, SideEdgesAreAtTheBorderNearOrOpen) {
  Add('a', {{10, 0, 100, 100}});
  Add('b', {{120, 0, 200, 40}});
  Add('c', {{700, 0, 800, 7}});
  m_list.Build();

  const SideEdgeLengths sides = m_list.MeasureSideEdges(20, ShapeSides::LeftAndRight);
  EXPECT_EQ(sides.total, 2u * (100 + 40 + 7));
  // Whole edges are counted. The facing sides of a and b are 20 apart, so both are near. The left
  // of a and the right of c have nothing before the area's border, whatever the distance. The
  // rest, 40 + 7, is open.
  EXPECT_EQ(sides.near, 100u + 40);
  EXPECT_EQ(sides.border, 100u + 7);
  EXPECT_EQ(m_list.MeasureSideEdges(20, static_cast<ShapeSides>(5)).total, 0u);
}

TEST_F(ShapeList, StepsWidenOnlyIntoFreeRoom) {
  // The second limit is the largest coordinate, which must give the same result without
  // overflowing when added to a position.
  for (const int32_t maxShift : {100, kMaxCoordinate}) {
    m_list = NupaNodeShapeObject(tagRECT{0, 0, 1000, 1000});
    const auto stairs = Add('a', {{100, 0, 500, 200}, {150, 200, 450, 400}});
    Add('b', {{480, 250, 600, 300}});
    m_list.Build();

    m_list.WidenSteps(stairs, maxShift, 100);

    // On the left the lower step moves 50 to line up with the upper one. On the right b starts at
    // 480, short of the 500 needed, so that side does not move at all.
    EXPECT_EQ(stairs->node->m_shape, Stack({{100, 0, 500, 200}, {100, 200, 450, 400}}));
    EXPECT_EQ(stairs->shape, stairs->node->m_shape);
  }
}

TEST_F(ShapeList, AFlatWaistWidensFromNeighbourToNeighbour) {
  const auto stairs = Add('a', {{100, 0, 900, 200}, {450, 200, 550, 250}, {200, 250, 800, 500}});
  m_list.Build();
  m_list.WidenSteps(stairs, 100, 100);
  // The waist is 50 high and 350 short on each side, far beyond the shift of 100, yet it takes the
  // full width of the rectangle above and merges with it. The lower rectangle keeps its width.
  EXPECT_EQ(stairs->node->m_shape, Stack({{100, 0, 900, 250}, {200, 250, 800, 500}}));
}

}  // namespace
