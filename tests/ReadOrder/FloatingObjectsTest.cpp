/*
 * Tests how objects that lie outside the columns find their place: moved into a gap of a column,
 * merged with a line of text, turned into a leader or a table, or put into a light frame. The
 * second half covers columns that are dropped from a band and what becomes of them. Small lambdas
 * build a fresh band for each variant, run one step and return what changed, so that pairs of
 * calls can show on which side of a limit a box falls.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ReadOrder/floating/AnalyseColumns.h"
#include "ReadOrder/floating/AnalyseNonFlowingFrames.h"
#include "ReadOrder/floating/AnalyseNonFlowingObjects.h"
#include "ReadOrder/floating/DetectLightFrame.h"
#include "ReadOrder/floating/ExtendFrameInColumn.h"
#include "ReadOrder/floating/MakeFillInArea.h"
#include "ReadOrder/floating/RemoveFrameColumn.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

using testing::ElementsAre;

class FloatingObjects : public DetectorFixture {
 protected:
  Ref<NupaLColumn> ColumnAt(const std::string& name, const tagRECT& box) { return page.Column({page.Text(name, box)}); }

  // From 1000 to 5000, with a gap from 2000 to 3000.
  Ref<NupaLColumn> ColumnWithGap() {
    // The gap from 2000 to 3000 is a vertical one, as wide as the column, in which other objects
    // can be placed.
    return page.Column({page.Text("a", {1000, 1000, 5000, 2000}), page.Text("b", {1000, 3000, 5000, 9000})});
  }

  // A short line that leaves room beside it, above a wide paragraph.
  Ref<NupaLMultiColumn> BandWithShortLine(NodeList objects) {
    // The column goes to the front of the list, which is taken by value for that reason. The line
    // ends at 3000 and the column at 5000, so 2000 units are free on its right. The band is hung
    // into the page so that the page outline shows the result.
    objects.push_front(page.Column(
        {page.Lines("start", {1000, 1000, 3000, 1240}, 1, 10), page.Text("rest", {1000, 3000, 5000, 9000})}));
    const Ref<NupaLMultiColumn> band = page.Band(objects);
    MainFrame({band});
    return band;
  }

  // Counts the letters line by line, which shows whether two pieces became one line or merely
  // share an area.
  static std::vector<int> LineLengths(const NupaNodePtr& area) {
    std::vector<int> lengths;
    for (const auto& line : NodesOf<NupaLTextLine>(CollectLinesOfAreas({area})))
      lengths.push_back(line->m_letters.Count());
    return lengths;
  }
};

TEST_F(FloatingObjects, AnObjectInAGapMovesIntoItsColumnWhenEnoughSpeaksForIt) {
  // A new column is built for each object, since one that moves in would change the gap for the
  // next. The second column, from 6000, gives wide objects something to run into.
  const auto moves = [&](const NupaNodePtr& object) {
    const auto column = ColumnWithGap();
    AnalyseNonFlowingObjects(rod, page.Band({column, ColumnAt("c", {6000, 1000, 10000, 9000}), object}));
    return object->m_Parent == column;
  };
  // The text lies within the column's width and moves in, though 400 units are free above and
  // below it. With the same height but reaching to 7000 it also enters the second column and stays
  // out.
  EXPECT_TRUE(moves(page.Text("covered", {2000, 2400, 3000, 2600})));
  EXPECT_FALSE(moves(page.Text("spanning", {2000, 2400, 7000, 2600})));
  EXPECT_FALSE(moves(page.RuleLine("vertical", {2000, 2050, 2010, 2950})));
  // A picture needs the tight gaps on top of being covered and aligned.
  EXPECT_TRUE(moves(page.Picture("tight", {1000, 2149, 5000, 2850})));
  // Moving the top from 2149 to 2150 widens the gap above from 149 to 150, with 150 below in both
  // cases, and that single unit keeps the picture out.
  EXPECT_FALSE(moves(page.Picture("loose", {1000, 2150, 5000, 2850})));

  // Has the same box as the first text that moved in, so the direction alone makes the difference.
  const auto turned = page.Text("turned", {2000, 2400, 3000, 2600});
  turned->m_txtDirection = L_TD_VERTICAL;
  EXPECT_FALSE(moves(turned));
}

// The second piece starts 100 behind the first at the same height. The result is a single line of
// 16 letters, as one is added between the pieces. The merged area stands at the end of the
// column's list with a new zone at the end of the physical page.
TEST_F(FloatingObjects, TextThatContinuesALineIsMergedWithIt) {
  const auto band = BandWithShortLine({page.Lines("end", {3100, 1000, 4100, 1240}, 1, 5)});
  AnalyseNonFlowingObjects(rod, band);

  EXPECT_EQ(page.Outline(), "Main(Band(Column(rest LArea)))");
  const auto merged = band->m_columns.front()->m_areas.back().As<NupaLArea>();
  EXPECT_THAT(LineLengths(merged), ElementsAre(10 + 1 + 5));
  EXPECT_EQ(page.physPage->m_list.back(), merged->m_pZone);
}

// The text leaves its frame to continue the line, and the frame dissolves. What remains of it, the
// rule line, is then judged like any other object and moves into the gap below the line.
TEST_F(FloatingObjects, AMergedFrameLeavesItsRuleLineToBeWeighedInTurn) {
  const auto band = BandWithShortLine({page.Frame(
      {page.Lines("end", {3100, 1000, 4100, 1240}, 1, 5), page.RuleLine("line", {3100, 1400, 4100, 1410})})});
  AnalyseNonFlowingObjects(rod, band);

  EXPECT_EQ(page.Outline(), "Main(Band(Column(rest LArea line)))");
  EXPECT_THAT(band->m_frames, testing::IsEmpty());
}

// The rule line crosses the first piece at 2000, inside the area that a merged line would cover,
// so the band stays exactly as it was built.
TEST_F(FloatingObjects, NoTextIsMergedOverAnotherObject) {
  const auto band = BandWithShortLine(
      {page.Lines("end", {3100, 1000, 4100, 1240}, 1, 5), page.RuleLine("line", {2000, 900, 2010, 1300})});
  AnalyseNonFlowingObjects(rod, band);
  EXPECT_EQ(page.Outline(), "Main(Band(Column(start rest) end line))");
}

// The rule line may lie up to 20 below the top of the text line; 21 is too far. The new zone is
// pulled up to that top and ends with the rule line, at 1030. The tab is measured from the left
// edge of the zone, 5000 - 3100 = 1900.
TEST_F(FloatingObjects, ARuleLineAtTheTopOfOneTextLineBecomesALeader) {
  const NodeList lines = page.Lines("text", {1000, 1000, 3000, 1200}, 2)->m_list;
  const auto fillIn = [&](int top) {
    return MakeFillInArea(*page.RuleLine("line", {3100, top, 5000, top + 10}), lines, *page.physPage);
  };
  EXPECT_FALSE(fillIn(1021));
  EXPECT_FALSE(fillIn(1095));
  const Ref<NupaLArea> area = fillIn(1020);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->m_pZone->m_shape, NupaShape(tagRECT{3100, 1000, 5000, 1030}));
  EXPECT_THAT(FindFirstNode<NupaLTextLine>(*area)->m_tabs,
              ElementsAre(_LS_TAB{1900, L_ALIGN_RIGHT, L_LEADER_SINGLE_LINE}));
}

// Outside the columns two pictures belong together up to a distance of 500, here from 2000 to
// 2500, and no longer at 501.
TEST_F(FloatingObjects, NeighbouringObjectsGetALightFrame) {
  const auto framed = [&](const tagRECT& first, const tagRECT& second) {
    const auto band = page.Band({ColumnWithGap(), page.Picture("p", first), page.Picture("q", second)});
    DetectLightFrame(page.Frame({band}));
    return page.OutlineOf(band->m_frames);
  };
  EXPECT_EQ(framed({6000, 1000, 8000, 2000}, {6000, 2500, 8000, 3500}), "Frame(p q)");
  EXPECT_EQ(framed({6000, 1000, 8000, 2000}, {6000, 2501, 8000, 3500}), "p q");
  // Inside the gap of the column the same distance holds sideways, from 2000 to 2500. If only one
  // of them lies in the column the limit is tighter: 199 still joins them, 200 does not.
  EXPECT_EQ(framed({1000, 2200, 2000, 2800}, {2500, 2200, 3500, 2800}), "Frame(p q)");
  // One in the column and one beside it.
  EXPECT_EQ(framed({4000, 2200, 5000, 2800}, {5199, 2200, 6000, 2800}), "Frame(q p)");
  EXPECT_EQ(framed({4000, 2200, 5000, 2800}, {5200, 2200, 6000, 2800}), "p q");
}

// The gap is the free space above and below the label. At 100 the label counts as part of the
// running text and nothing changes. At 300 it stands apart, and label and value are replaced by
// one area that takes the label's place in the column.
TEST_F(FloatingObjects, AnAreaAndTheTextBesideItBecomeATableWhenSetApart) {
  const auto withGaps = [&](int gap) {
    const auto column =
        page.Column({page.Text("a", {1000, 1000, 5000, 3000 - gap}), page.Lines("label", {1000, 3000, 2500, 3500}, 2),
                     page.Text("b", {1000, 3500 + gap, 5000, 9000})});
    const auto frame = page.Frame({page.Band({column, page.Lines("value", {3000, 3000, 5000, 3500}, 2)})});
    AnalyseNonFlowingFrames(rod, frame, frame->m_multiColumns.begin());
    return page.OutlineOf(frame->m_list);
  };
  EXPECT_EQ(withGaps(100), "Band(Column(a label b) value)");
  EXPECT_EQ(withGaps(300), "Band(Column(a LArea b))");
}

// The columns are handed over from right to left and come back sorted from left to right.
TEST_F(FloatingObjects, DropsColumnsThatFloatOrRise) {
  const auto kept = [&](const tagRECT& left, const tagRECT& right) {
    const auto band = page.Band({ColumnAt("right", right), ColumnAt("left", left)});
    RemoveIncredibleColumns(*band);
    return page.OutlineOf(band->m_columns);
  };
  // The right column is set in by 300 at top and bottom and is dropped as floating. Shifted up by
  // 50 it is only 250 below the top, and both are kept.
  EXPECT_EQ(kept({100, 1000, 200, 2000}, {300, 1300, 400, 1700}), "Column(left)");
  EXPECT_EQ(kept({100, 1000, 200, 2000}, {300, 1250, 400, 1650}), "Column(left) Column(right)");
  // The left column starts one unit below the end of the right one, and only one of them can stay.
  // At equal height the upper one wins; a left column one unit taller wins instead. If they touch
  // at 1500, both are kept.
  EXPECT_EQ(kept({100, 1501, 200, 2001}, {300, 1000, 400, 1500}), "Column(right)");
  EXPECT_EQ(kept({100, 1501, 200, 2002}, {300, 1000, 400, 1500}), "Column(left)");
  EXPECT_EQ(kept({100, 1500, 200, 2000}, {300, 1000, 400, 1500}), "Column(left) Column(right)");
}

// The column has to end at least 200 above its neighbour, which ends at 5000: 4800 is enough, 4801
// is not. A picture that starts at 5000 lies below the band and does not count, while one from
// 4999 takes up the free space.
TEST_F(FloatingObjects, MarksAColumnThatEndsEarlyAboveFreeSpace) {
  const auto isFreeBelow = [&](int bottom, const NodeList& objects) {
    const auto column = ColumnAt("short", {1000, 1000, 3000, bottom});
    AnalyseColumns(rod, *page.Band({column, ColumnAt("long", {4000, 1000, 6000, 5000})}), objects);
    return column->HasMark(LCT_FreeBelow);
  };
  EXPECT_TRUE(isFreeBelow(4800, {page.Picture("picture", {1000, 5000, 3000, 6000})}));
  EXPECT_FALSE(isFreeBelow(4800, {page.Picture("picture", {1000, 4999, 3000, 6000})}));
  EXPECT_FALSE(isFreeBelow(4801, {}));
}

// The columns are 1000 tall. A line of 901 counts as tall enough, one of exactly 900 does not.
// Standing between the first two columns it cuts off the left one, between the last two the right
// one, and once used it is no longer a separator.
TEST_F(FloatingObjects, ASingleTallSeparatorCutsOffASideColumn) {
  const auto kept = [&](int x, int bottom) {
    const auto line = page.RuleLine("line", {x, 1000, x + 10, bottom});
    const auto band = page.Band({ColumnAt("a", {1000, 1000, 2000, 2000}), ColumnAt("b", {3000, 1000, 4000, 2000}),
                                 ColumnAt("c", {5000, 1000, 6000, 2000}), line});
    band->AddColumnSeparator(line);
    AnalyseColumnSeparators(*band);
    EXPECT_EQ(line->IsColumnSeparator(), band->m_columns.size() == 3);
    return page.OutlineOf(band->m_columns);
  };
  EXPECT_EQ(kept(2500, 1901), "Column(b) Column(c)");
  EXPECT_EQ(kept(4500, 1901), "Column(a) Column(b)");
  EXPECT_EQ(kept(2500, 1900), "Column(a) Column(b) Column(c)");
}

// The line below is taken in first and the line above second, so the frames are nested with the
// upper line outermost. The picture lies between the box and the lower line, which blocks that
// side only. Both lists of the column must name the same nodes afterwards.
TEST_F(FloatingObjects, AFrameInAColumnTakesTheLinesAroundItUnlessSomethingIsBetween) {
  const auto extended = [&](NodeList objects) {
    const auto column = page.Column(
        {page.RuleLine("above", {1000, 1000, 5000, 1010}), page.Frame({page.Text("box", {1000, 1200, 5000, 2000})}),
         page.RuleLine("below", {1000, 2500, 5000, 2510}), page.Text("text", {1000, 2600, 5000, 4000})});
    objects.push_back(column);
    page.Band(objects);
    ExtendFrameInColumn(*column);
    EXPECT_EQ(column->m_list, column->m_areas);
    return page.OutlineOf(column->m_areas);
  };
  EXPECT_EQ(extended({}), "Frame(Frame(Frame(box) below) above) text");
  EXPECT_EQ(extended({page.Picture("picture", {4000, 2100, 6000, 2400})}), "Frame(Frame(box) above) below text");
}

// The text column ends at 5000. A dropped column that starts there stays a column, wrapped in a
// band and a frame; one that overlaps by a single unit is dissolved into its content. The mark has
// to go in both cases.
TEST_F(FloatingObjects, ADroppedColumnIsWrappedOrDissolved) {
  const auto resolved = [&](int left) {
    const auto dropped = ColumnAt("side", {left, 1000, 7000, 2000});
    const auto band = page.Band({ColumnAt("text", {1000, 1000, 5000, 9000}), dropped});
    band->RemoveColumn(dropped);
    RemoveFrameColumn(page.Frame({band}));
    EXPECT_FALSE(dropped->HasMark(LCT_InFrameList));
    return page.OutlineOf(band->m_frames);
  };
  EXPECT_EQ(resolved(5000), "Frame(Band(Column(side)))");
  EXPECT_EQ(resolved(4999), "side");
}

TEST_F(FloatingObjects, ADroppedColumnInAFrameGetsABandOfItsOwn) {
  const auto resolved = [&](int top) {
    const auto dropped = ColumnAt("side", {6000, top, 7000, 6000});
    // The mark is set by hand, because this column was not taken out of a band but placed directly
    // in the frame.
    dropped->m_Type |= LCT_InFrameList;
    const auto frame = page.Frame({page.Band({ColumnAt("text", {1000, 1000, 5000, 5000})}), dropped});
    RemoveFrameColumn(frame);
    return page.OutlineOf(frame->m_list);
  };
  // The column starts exactly where the band ends and gets its own band below. One unit higher it
  // would share height with the band, so it stays a bare column in the frame.
  EXPECT_EQ(resolved(5000), "Band(Column(text)) Band(Column(side))");
  EXPECT_EQ(resolved(4999), "Band(Column(text)) Column(side)");
}

}  // namespace
