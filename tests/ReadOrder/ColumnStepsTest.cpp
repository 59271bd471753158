/*
 * Builds small pages by hand, runs single steps of column detection on them and compares the
 * result with a sketch string of bands, columns and loose objects. Most cases change a box in
 * place, so the sketch shows both what a step took into columns and what it left over, in list
 * order. Many inputs come in pairs that differ by one unit or one line, which pins a limit from
 * both sides. The later cases join two pieces of the same lines into one column and need the frame
 * around the band as well.
 */
#include "ColumnFixture.h"
#include "Nupa/base/NodeSort.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ReadOrder/columns/DetectColumns.h"
#include "ReadOrder/columns/DetectColumnsReduced.h"
#include "ReadOrder/columns/FixConvertNoFlowColumns2Frame.h"
#include "ReadOrder/columns/JoinColumnsInFrame2.h"
#include "ReadOrder/columns/LooseObjectBands.h"
#include "ReadOrder/columns/PrepareColumns.h"
#include "ReadOrder/columns/RODAddColumn.h"
#include "ReadOrder/columns/Slice.h"
#include "ReadOrder/columns/TryConvert2OneColumn.h"
#include "ReadOrder/columns/WidthDetect.h"

namespace {

class ColumnSteps : public ColumnFixture {
 protected:
  // Joining works on the widths that the analysis has measured, so the two calls keep this order.
  // The final sort by left edge makes the sketch independent of the order in which joining leaves
  // the columns.
  std::string Joined(const NodeList& children) {
    const Band band = page.Band(children);
    AnalyseColumnsWidth(rod, *band);
    JoinColumnsInFrame2(rod, *band);
    SortColumnsByKey(band->m_columns, NodeKey::Left);
    return Sketch(*band);
  }

  // The direction is set on the finished area, so it differs from its neighbours in nothing but
  // the way its text runs.
  Ref<NupaLArea> Vertical(const std::string& name, const tagRECT& box) {
    const Ref<NupaLArea> area = page.Text(name, box);
    area->m_txtDirection = L_TD_VERTICAL;
    return area;
  }
};

// The first outline is compared after three calls, two on a form and one on a huge page, so a
// change by an earlier call would show up there too.
TEST_F(ColumnSteps, FormsHugePagesAndFramesOfSmallObjectsAreLeftAlone) {
  const auto frame = MainFrame({page.Text("a", {1000, 1000, 5000, 5000}), page.Text("b", {6000, 1000, 9000, 5000})});
  frame->m_frameTypeFlags = LFT_FormZone;
  DetectColumns(rod, frame);
  DetectColumnsReduced(rod, frame);
  frame->m_frameTypeFlags = LFT_PageFrame;
  // Just the logical page grows. The page rectangle in the detector was copied by the fixture's
  // constructor and still holds the letter page.
  page.logPage->m_shape = NupaShape(tagRECT{0, 0, 25001, 30001});
  DetectColumns(rod, frame);
  EXPECT_EQ(page.Outline(*frame), "Main(a b)");

  // Brings the page back to its normal size from the detector's copy, so that the next refusal
  // comes from the objects and not from the page.
  page.logPage->m_shape = NupaShape(rod.m_pageRect);
  // The larger box is 500 by 499, one unit short of the 500 by 500 box that gets a column in the
  // width detection test below.
  const auto small = page.Frame({page.Text("c", {1000, 1000, 1500, 1499}), page.Text("d", {2000, 1000, 2500, 1400})});
  DetectColumns(rod, small);
  EXPECT_EQ(page.Outline(*small), "Frame(c d)");
}

// The text "thin" is 499 wide and stays loose, while "least" with 500 by 500 gets a column. Of the
// two pictures the one 6100 wide stays loose and the one 2000 wide does not, although both have
// the same text direction.
TEST_F(ColumnSteps, WidthDetectionLeavesUnfitObjectsLoose) {
  const auto numbers = page.Text("numbers", {200, 1000, 800, 9000});
  numbers->m_areaType = LAT_LineNumbers;
  const auto banner = page.Picture("banner", {1000, 10000, 7100, 11000});
  const auto photo = page.Picture("photo", {1000, 12000, 3000, 14000});
  banner->m_txtDirection = photo->m_txtDirection = L_TD_LEFT_TO_RIGHT;
  const auto frame = MainFrame(
      {page.Text("wide", {1000, 1000, 5000, 9000}), numbers, banner, photo, page.Text("thin", {5200, 1000, 5699, 9000}),
       Vertical("turned", {6000, 1000, 7000, 9000}), page.Text("least", {8000, 1000, 8500, 1500})});
  EXPECT_TRUE(WidthDetect(rod, *frame));
  // The columns stand by rising width, 500, 2000 and 4000, and not from left to right.
  EXPECT_EQ(Sketch(*frame), "[least | photo | wide] // thin numbers turned banner");
}

// The boxed frame is 3000 wide. A text from 6000 to 9299 is 3299 wide, just under 110 % of that,
// and counts as a partner; at 9300 the width is 3300, exactly 110 %, and the frame stays loose.
TEST_F(ColumnSteps, FrameGetsAColumnOnlyWithAPartnerOfItsWidth) {
  for (const auto& [right, expected] : {std::pair{9299, "[text | Frame(boxed)]"}, {9300, "[text] // Frame(boxed)"}}) {
    const auto frame = page.Frame(
        {page.Frame({page.Text("boxed", {1000, 1000, 4000, 5000})}), page.Text("text", {6000, 1000, right, 5000})});
    WidthDetect(rod, *frame);
    EXPECT_EQ(Sketch(*frame), expected);
  }
}

// A frame at least 91 % as tall as the page and at most 19 % as wide stays loose; a page of no width gives every
// object a width share of 0.
TEST_F(ColumnSteps, PageHighNarrowFrameStaysLoose) {
  // The frame is 14500 tall on a page of 15840, about 91.5 %, in both rounds. On a page 12240 wide
  // its 3000 are about 24.5 %, too wide to be kept out, so the text of equal width becomes its
  // partner.
  for (const auto& [pageWidth, expected] : {std::pair{12240, "[text | Frame(boxed)]"}, {0, "[text] // Frame(boxed)"}}) {
    page.logPage->m_shape = NupaShape(tagRECT{0, 0, pageWidth, rod.m_pageRect.bottom});
    const auto frame = page.Frame(
        {page.Frame({page.Text("boxed", {1000, 500, 4000, 15000})}), page.Text("text", {6000, 500, 9000, 15000})});
    WidthDetect(rod, *frame);
    EXPECT_EQ(Sketch(*frame), expected) << pageWidth;
  }
}

// The columns are handed over out of order. The title ends at 2000, where the two columns start,
// and touching edges still make two rows. The strip runs from 500 to 9500 beside both rows, so it
// belongs to neither and loses its column.
TEST_F(ColumnSteps, SlicingMakesABandOfEachRowAndReturnsWhatLiesInNone) {
  const auto frame =
      MainFrame({page.Band({Column("left", {1000, 2000, 5000, 9000}), Column("title", {1000, 1000, 9500, 2000}),
                            page.Column({page.Picture("strip", {10000, 500, 10500, 9500})}),
                            Column("right", {5500, 2000, 9500, 8000})}),
                 page.RuleLine("rule", {5240, 2000, 5260, 9000})});
  Slice(frame);
  EXPECT_EQ(Sketch(*frame), "[title] / [left | right] + rule // strip");
  // The band reaches down to 9000 with its longer left column, and its right edge of 9500 shows
  // that the strip no longer counts.
  EXPECT_EQ(frame->m_multiColumns.back()->Box(), (tagRECT{1000, 2000, 9500, 9000}));
}

// The picture is 91 % as tall as the main frame, though not as the page: it forms no band and is left loose.
TEST_F(ColumnSteps, SlicingMeasuresAgainstTheMainFrame) {
  // The frame gets a box of its own, 10000 tall. The picture's height of 9100 is 91 % of that but
  // only about 57 % of the 15840 of the page, so measuring against the page would give another
  // result.
  const auto frame =
      page.Frame({0, 0, 10000, 10000},
                 {page.Band({Column("left", {1000, 1000, 5000, 9000}), Column("right", {5500, 1000, 7500, 9000}),
                             page.Column({page.Picture("tall", {8000, 500, 9600, 9600})})})});
  page.Add({frame});
  Slice(frame);
  EXPECT_EQ(Sketch(*frame), "[left | right] // tall");
}

// Without paragraph zones the section numbers are ignored, hence the first call keeps the single
// band. Afterwards the band is cut at 3000, where "one" ends and nothing reaches across. Sections
// 2 and 3 stay together, because "two" runs to 5000 and "three" starts at 4000.
TEST_F(ColumnSteps, BandIsSplitWhereAnotherSectionStartsBelow) {
  const auto inSection = [&](const std::string& name, const tagRECT& box, int section) {
    const auto area = page.Text(name, box);
    area->m_pZone->m_sectionNumber = section;
    return page.Column({area});
  };
  const auto frame = MainFrame(
      {page.Band({inSection("one", {1000, 1000, 4000, 3000}, 1), inSection("two", {1000, 3001, 4000, 5000}, 2),
                  inSection("three", {5000, 4000, 8000, 6000}, 3)})});
  SliceDiffSectionNumber(rod, *frame);
  EXPECT_EQ(frame->m_multiColumns.size(), 1u);
  rod.m_hasParagraphZones = true;
  SliceDiffSectionNumber(rod, *frame);
  EXPECT_EQ(Sketch(*frame), "[one] / [two | three]");
}

// The area and the content of the inner column end up in one new column whose shape is the plain
// rectangle around both, although their edges are staggered. With a vertical member no column is
// made; the existing one is still dissolved and its area moves behind the vertical text.
TEST_F(ColumnSteps, StackBecomesOneColumnUnlessAMemberRunsAnotherWay) {
  const auto stack = page.Frame({page.Text("a", {1000, 1000, 4000, 2000}), Column("b", {1500, 2000, 5000, 3000})});
  RODAddColumn(rod, *stack);
  EXPECT_EQ(Sketch(*stack), "[a b]");
  EXPECT_EQ(stack->m_multiColumns.front()->m_shape, NupaShape(tagRECT{1000, 1000, 5000, 3000}));

  const auto mixed = page.Frame({Column("a", {1000, 1000, 4000, 2000}), Vertical("b", {1500, 2000, 5000, 3000})});
  RODAddColumn(rod, *mixed);
  EXPECT_EQ(page.Outline(*mixed), "Frame(b a)");
}

// The two lines at 3500 lie side by side and share a band with a column for each. A line that
// starts where the upper band ends, one that reaches 10 into the lower band, and an upright one
// stay loose, as does the picture beside the lower band. New bands go to the end of the list,
// whatever their height on the page.
TEST_F(ColumnSteps, LinesAndPicturesBetweenBandsGetBandsOfTheirOwn) {
  const auto frame = MainFrame(
      {TwoColumns("a", 1000, 3000), TwoColumns("b", 4000, 6000), page.RuleLine("touching", {1000, 3000, 9000, 3020}),
       page.RuleLine("first", {1000, 3500, 4000, 3520}), page.RuleLine("second", {5000, 3500, 9000, 3520}),
       page.RuleLine("upright", {500, 3100, 520, 3900}), page.RuleLine("into", {1000, 3990, 9000, 4010}),
       page.Picture("beside", {10000, 5000, 11000, 7000}), page.Picture("free", {1000, 7000, 3000, 9000})});
  CreateRuleLineMultiColumns(*frame);
  CreatePictureMultiColumns(*frame);
  EXPECT_EQ(Sketch(*frame), "[aL | aR] / [bL | bR] / [first | second] / [free] // touching upright into beside");
}

TEST_F(ColumnSteps, BandWithoutColumnsMakesThemOfItsObjects) {
  // The band is built from bare objects without any column, which is the state this step starts
  // from.
  const auto built = [&](const NodeList& objects) {
    const Band band = page.Band(objects);
    CreateFrameWidthColumn(*band);
    return Sketch(*band);
  };
  const tagRECT left{1000, 1000, 2000, 2000}, right{3000, 1500, 4000, 2500}, below{1000, 2500, 2000, 3000};
  // The texts overlap in height from 1500 to 2000 and become two columns, sorted from left to
  // right although the right one comes first in the list. The picture below stays loose here, but
  // joins the text when that is the only other object.
  EXPECT_EQ(built({page.Text("r", right), page.Text("l", left), page.Picture("p", below)}), "[l | r] + p");
  EXPECT_EQ(built({page.Text("l", left), page.Picture("p", below)}), "[l p]");
  // Vertical text beside the other text prevents columns altogether, whereas below it only the
  // vertical text itself is left out.
  EXPECT_EQ(built({page.Text("l", left), Vertical("r", right)}), "[] + l r");
  EXPECT_EQ(built({page.Text("l", left), Vertical("b", below)}), "[l] + b");
}

// The left picture covers 1970 of the 2000 units of its column's height, 98.5 %, and the column
// stays. The right one covers 1990, 99.5 %, which is enough without covering everything. The
// column moves to the loose objects whole, not as its content.
TEST_F(ColumnSteps, ColumnWithinAnObjectLeavesTheColumnList) {
  const Band band = TwoColumns("", 1000, 3000);
  AnalyseColumnsInArea(*band,
                       {page.Picture("most", {1000, 1000, 5000, 2970}), page.Picture("all", {5500, 1000, 9500, 2990})});
  EXPECT_EQ(Sketch(*band), "[L] + Column(R)");
}

// The upper left piece is set in by 50 and still joins the lower one, with the picture between
// them taken along in reading order. The last piece runs from 3000 to 8000 across the gutter, so
// it fits neither column and is left without a column around it.
TEST_F(ColumnSteps, StackedPiecesJoinAndWhatSpansTwoColumnsFloats) {
  EXPECT_EQ(Joined({Column("l2", {1000, 5000, 5000, 8000}), Column("r", {5500, 1000, 9500, 8000}, 30),
                    Column("l1", {1050, 1000, 5000, 4000}), page.Picture("pic", {1500, 4100, 4500, 4900}),
                    Column("span", {3000, 8100, 8000, 8500}, 1)}),
            "[l1 pic l2 | r] + span");
}

// The two boxes share the heights from 2000 to 2100, which is enough to keep them from being
// stacked. Both have the default ten lines; they differ in height, 1100 against 6000.
TEST_F(ColumnSteps, OfTwoPiecesBesideEachOtherTheOneWithLessTextFloats) {
  EXPECT_EQ(Joined({Column("small", {1000, 1000, 5000, 2100}), Column("large", {1000, 2000, 5000, 8000})}),
            "[large] + small");
}

// The neighbour on the right starts at 2300, level with the lower piece, so the piece on top has
// nothing beside it. Four lines there count as a heading and float; with five the piece is joined
// to the column below.
TEST_F(ColumnSteps, ShortPieceAboveTheNeighbouringColumnIsAHeading) {
  for (const auto& [lines, expected] : {std::pair{4, "[left | right] + top"}, {5, "[top left | right]"}}) {
    EXPECT_EQ(Joined({Column("top", {1000, 1000, 5000, 2000}, lines), Column("left", {1000, 2300, 5000, 8000}),
                      Column("right", {5500, 2300, 9500, 8000})}),
              expected);
  }
}

// The middle piece is 1000 wide between pieces 4000 wide. An obstacle on its left alone leaves it
// in the column, since its right side is still open; one on either side cuts it off from both
// edges.
TEST_F(ColumnSteps, TextCutOffFromTheColumnsEdgesFloats) {
  const auto obstacle = [&](const tagRECT& box) {
    const auto picture = page.Picture("x", box);
    picture->m_areaType = LAT_Knocked;
    return picture;
  };
  // The list is taken by value because the columns are appended to it, behind the obstacles.
  const auto with = [&](NodeList obstacles) {
    obstacles.insert(obstacles.end(), {Column("a", {1000, 1000, 5000, 4000}), Column("mid", {2500, 4100, 3500, 5000}),
                                       Column("b", {1000, 5100, 5000, 8000})});
    return Joined(obstacles);
  };
  EXPECT_EQ(with({obstacle({1500, 4200, 2000, 4800})}), "[a mid b] + x");
  EXPECT_EQ(with({obstacle({1500, 4200, 2000, 4800}), obstacle({4000, 4200, 4500, 4800})}), "[a b] + x x mid");
}

// The columns are 1000 wide. An object 1099 wide is accepted as a third one, while 1100, a full
// tenth more, leaves it loose.
TEST_F(ColumnSteps, ObjectBesideRegularColumnsBecomesOneIfItHasTheirWidth) {
  for (const auto& [right, expected] : {std::pair{6099, "[a | b | c]"}, {6100, "[a | b] + c"}}) {
    EXPECT_EQ(Joined({Column("a", {1000, 1000, 2000, 5000}), Column("b", {3000, 1000, 4000, 5000}),
                      page.Text("c", {5000, 1000, right, 5000})}),
              expected);
  }
}

// The column's right edge is at 5000. The line that ends at 4900 is taken in, the one that reaches
// 5000 is not, although both lie below the text.
TEST_F(ColumnSteps, RuleLineJoinsAColumnOnlyIfItEndsShortOfItsRightEdge) {
  EXPECT_EQ(Joined({Column("a", {1000, 1000, 5000, 4000}), page.RuleLine("short", {1000, 4100, 4900, 4120}),
                    page.RuleLine("full", {1000, 4200, 5000, 4220})}),
            "[a short] + full");
}

// Sets up a band of two pieces that look like one column torn apart down the middle, with matching
// lines on both sides.
class OneColumn : public ColumnFixture {
 protected:
  // Both pieces are placed from x = 4000: the left one ends there and the right one, 3000 wide,
  // starts after the gap. A left width of 1500, a gap of 300 and three lines give 2500 to 4000 and
  // 4300 to 7300, down to 1900.
  Band Pieces(int32_t leftWidth, int32_t gap, int lineCount) {
    const int32_t bottom = 1000 + 300 * lineCount;
    const Band band = page.Band({Piece("left", {4000 - leftWidth, 1000, 4000, bottom}, lineCount),
                                 Piece("right", {4000 + gap, 1000, 7000 + gap, bottom}, lineCount)});
    frame = MainFrame({band});
    return band;
  }

  // Lines are 240 tall and start every 300, counted from the top of the box. Since both pieces
  // have the same top, their lines pair up exactly.
  Ref<NupaLColumn> Piece(const std::string& name, const tagRECT& box, int lineCount) {
    const Ref<NupaLArea> area = page.Text(name, box);
    for (int line = 0; line < lineCount; ++line) {
      page.AddLine(*area, {box.left, box.top + 300 * line, box.right, box.top + 300 * line + 240}, 10);
    }
    return page.Column({area});
  }

  // Set by the helper that builds the band, so that a test can put further objects around it.
  Ref<NupaLFramed> frame;
};

// Three lines on either side become three and not six, each running from the left edge of the left
// piece to the right edge of the right one. The joined area also needs a zone that hangs on the
// physical page.
TEST_F(OneColumn, PiecesOfTheSameLinesAreJoined) {
  const Band band = Pieces(1500, 300, 3);
  ASSERT_TRUE(TryConvert2OneColumn(rod, band, 4));
  ASSERT_EQ(band->m_list.size(), 1u);
  const auto area = FindFirstNode<NupaLArea>(*band);
  const auto lines = NodesOf<NupaLTextLine>(area->m_list);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front()->Box().left, 2500);
  EXPECT_EQ(lines.front()->Box().right, 7300);
  EXPECT_EQ(band->Box(), (tagRECT{2500, 1000, 7300, 1900}));
  EXPECT_EQ(area->m_pZone->m_Parent, page.physPage);
}

// Five lines exceed the limit of four, which matters at a gap of 101. Widening the left column by
// one narrows the gap to 100, and the same band is converted.
TEST_F(OneColumn, LineLimitHoldsOnlyAcrossAWideGap) {
  const Band band = Pieces(1500, 101, 5);
  EXPECT_FALSE(TryConvert2OneColumn(rod, band, 4));
  band->m_columns.front()->m_shape.ExtendRight(1);
  EXPECT_TRUE(TryConvert2OneColumn(rod, band, 4));
}

// Here both pieces are 3000 wide, and they stay apart even with no limit on the lines.
TEST_F(OneColumn, EvenWideColumnsStay) { EXPECT_FALSE(TryConvert2OneColumn(rod, Pieces(3000, 300, 3), kAnyLineCount)); }

TEST_F(OneColumn, ColoursAndRuleLinesKeepPiecesApart) {
  const Band band = Pieces(1500, 300, 3);
  const auto area = FindFirstNode<NupaLArea>(*band);
  area->m_backgroundColor = L_C_White;
  EXPECT_FALSE(TryConvert2OneColumn(rod, band, 4));
  // The colour is put back so that the second refusal can only come from the rule line, which lies
  // far below the band but in the same frame.
  area->m_backgroundColor = L_C_DefBackground;
  frame->AddFrame(page.RuleLine("rule", {1000, 9000, 5000, 9020}));
  EXPECT_FALSE(TryConvert2OneColumn(rod, band, 4));
  EXPECT_EQ(Sketch(*band), "[left | right]");
}

// The title, the two stacked texts and the text beside them give two bands. The note lies below
// the left column but within the height of the band, as the right column runs to 8000. It stays
// loose there, anchored to that band and placed after it.
TEST_F(ColumnSteps, ReducedDetectionKeepsTheOrderOfTheZones) {
  const auto note = page.Text("note", {1000, 7500, 3000, 7600});
  const auto frame = MainFrame({page.Text("foot", {1000, 12000, 9500, 13000})});
  DetectColumnsReduced(rod, frame);
  EXPECT_EQ(Sketch(*frame), "[foot]");

  const auto mixed =
      page.Frame({page.Text("title", {1000, 500, 9500, 1000}), page.Text("a", {1000, 1000, 5000, 4000}),
                  page.Text("b", {1000, 4000, 5000, 7000}), page.Text("c", {5500, 1000, 9500, 8000}), note});
  DetectColumnsReduced(rod, mixed);
  EXPECT_EQ(Sketch(*mixed), "[title] / [a b | c] + note");
  EXPECT_EQ(note->m_anchor, mixed->m_multiColumns.back());
  EXPECT_TRUE(note->m_placeAfter);
}

// A column with one area is replaced by the area, one with two areas by a frame around them, and
// an empty one disappears. Columns inside a band are kept. The flag set on the single column must
// be found on the area that takes its place.
TEST_F(ColumnSteps, ColumnsOutsideAColumnListGiveWayToTheirContent) {
  const auto single = Column("single", {1000, 1000, 2000, 2000});
  single->m_placeAfter = false;
  const auto frame = MainFrame(
      {single, page.Column({page.Text("a", {1000, 3000, 2000, 4000}), page.Text("b", {1000, 4000, 2000, 5000})}),
       page.Column({}), TwoColumns("", 6000, 7000)});
  FixConvertNoFlowColumns2Frame(*frame);
  EXPECT_EQ(Sketch(*frame), "[L | R] // single Frame(a b)");
  EXPECT_FALSE(frame->m_frames.front()->m_placeAfter);
}

}  // namespace
