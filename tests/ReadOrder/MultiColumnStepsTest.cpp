/*
 * Runs the steps of the column analysis one at a time on small frames and compares the resulting
 * structure as text. In a sketch, brackets hold a band, a bar parts its columns, a slash parts
 * bands, a plus leads to what a band holds outside its columns, and a double slash to what lies
 * loose in the frame. The steps change the nodes they are given, so the helpers build new bands
 * for each case. Many cases come in pairs one unit apart that pin down a limit.
 */
#include "ColumnFixture.h"
#include "ReadOrder/multicolumn/AnalyseFrameColumns.h"
#include "ReadOrder/multicolumn/AnalyseMultiColumns.h"
#include "ReadOrder/multicolumn/AnalyseNarrowColumns.h"
#include "ReadOrder/multicolumn/ColumnSeparators.h"
#include "ReadOrder/multicolumn/ConsolidateMultiColumns2.h"
#include "ReadOrder/multicolumn/DropLittleMultiColumn.h"
#include "ReadOrder/multicolumn/JoinMultiBasedOnIrregularPic.h"
#include "ReadOrder/multicolumn/JoinMultiColumns.h"
#include "ReadOrder/multicolumn/JoinSelectedMultiColumn.h"
#include "ReadOrder/multicolumn/Multi2Frame.h"
#include "ReadOrder/multicolumn/PutFrames2Multi.h"
#include "ReadOrder/multicolumn/RemoveNeedlessColumns.h"
#include "ReadOrder/multicolumn/TableEvidence.h"

namespace {

class MultiColumnSteps : public ColumnFixture {
 protected:
  // Puts the children into a frame of their own, so that no earlier case can influence the
  // joining.
  std::string Joined(const NodeList& children) {
    const auto frame = page.Frame(children);
    JoinMultiColumns(rod, *frame);
    return Sketch(*frame);
  }

  // Ten lines by default, because a last band with a single line is treated differently when bands
  // are joined.
  Band OneColumn(const std::string& name, const tagRECT& box, int lineCount = 10) {
    return page.Band({Column(name, box, lineCount)});
  }

  // The pictures stand level with each other, 1000 apart, and together reach from 1000 to 6000
  // across.
  Band TwoPictures() {
    return page.Band({page.Column({page.Picture("p", {1000, 4000, 3000, 6000})}),
                      page.Column({page.Picture("q", {4000, 4000, 6000, 6000})})});
  }
};

TEST_F(MultiColumnSteps, LooseObjectGoesToTheOnlyBandBesideIt) {
  // The bands cover the heights 1000 to 3000 and 4000 to 6000. The first picture overlaps both and
  // the last only touches both, so they stay loose. The middle one touches the first band at 3000
  // but overlaps only the second.
  const auto frame = MainFrame(
      {TwoColumns("a", 1000, 3000), TwoColumns("b", 4000, 6000), page.Picture("both", {10000, 2500, 11000, 4500}),
       page.Picture("lower", {0, 3000, 500, 5000}), page.Picture("between", {1000, 3000, 2000, 4000})});
  PutFrames2Multi(*frame);
  EXPECT_EQ(Sketch(*frame), "[aL | aR] / [bL | bR] + lower // both between");
}

TEST_F(MultiColumnSteps, BandOfPicturesBecomesAFrameAsFarAsThereIsRoom) {
  // Returns the band's sketch with the type flags of the frame made inside it, or 0 if none was
  // made.
  const auto converted = [&](NodeList objects) {
    const Band band = TwoPictures();
    objects.push_back(band);
    Multi2Frame(*page.Frame(objects), band);
    const auto frame = FindFirstNode<NupaLFramed>(*band);
    return std::pair{Sketch(*band), frame ? frame->m_frameTypeFlags : 0};
  };
  using testing::Pair;
  // With nothing else around, the pictures go straight into a wide frame and the band is left
  // without columns.
  EXPECT_THAT(converted({}), Pair("[] + Frame(p q)", LFT_WideFrame));
  // The text starts at 7000, clear of the pictures, which end at 6000. The columns survive inside
  // the new frame.
  EXPECT_THAT(converted({page.Text("beside", {7000, 5000, 8000, 7000})}),
              Pair("[Frame(Column(p) Column(q))]", LFT_MultiFrame | LFT_HaveToBeFrame));
  // Here the text starts at 5000 and covers part of the second picture, so the band stays as it
  // is.
  EXPECT_THAT(converted({page.Text("over", {5000, 5000, 8000, 7000})}), Pair("[p | q]", 0));
}

TEST_F(MultiColumnSteps, LoneNarrowBlockFloatsInTheNearerBand) {
  // The block is 499 wide and lies 600 below the first band but only 200 above the second.
  const Band mark = OneColumn("mark", {200, 3600, 699, 3800}, 1);
  const auto frame = MainFrame({TwoColumns("a", 1000, 3000), mark, TwoColumns("b", 4000, 6000)});
  for (const Band& band : NodesOf<NupaLMultiColumn>(frame->m_multiColumns)) Multi2Frame(*frame, band);
  EXPECT_EQ(Sketch(*frame), "[aL | aR] / [bL | bR] + Frame(mark)");
}

TEST_F(MultiColumnSteps, SeparatorBetweenTwoBandsEndsUpInTheFirstOnly) {
  // The rule line lies wholly in the gap from 3000 to 4000, so it could belong to either band.
  const auto rule = page.RuleLine("rule", {5240, 3200, 5260, 3800});
  const auto frame = MainFrame(
      {TwoColumns("a", 1000, 3000), TwoColumns("b", 4000, 6000), rule, page.RuleLine("edge", {500, 1000, 520, 3000})});
  // This pass only marks the separators. The move below relies on the mark, so the order matters;
  // the line at the outer edge is not marked and stays loose.
  for (const Band& band : frame->m_multiColumns) AssignColumnSeparatorRuleLines(*band, frame->m_frames);
  EXPECT_TRUE(rule->IsColumnSeparator());
  MoveSeparatorsIntoMultiColumns(*frame);
  EXPECT_EQ(Sketch(*frame), "[aL | aR] + rule / [bL | bR] // edge");
}

TEST_F(MultiColumnSteps, AlignedBandsJoinAcrossSmallGaps) {
  // The first gap is 400 and closes; the second is 401 and stays.
  EXPECT_EQ(Joined({TwoColumns("a", 1000, 3000), TwoColumns("b", 3400, 5000), TwoColumns("c", 5401, 7000)}),
            "[aL bL | aR bR] / [cL | cR]");
  // A gap of 100 would be small enough, but a single column does not line up with two.
  EXPECT_EQ(Joined({OneColumn("title", {1000, 500, 9500, 900}, 1), TwoColumns("a", 1000, 3000)}),
            "[title] / [aL | aR]");

  const Band footer = TwoColumns("b", 3100, 4000);
  // The gap is again only 100, so it is the sign alone that keeps the bands apart.
  footer->m_sign |= SGN_HeaderORFooter;
  EXPECT_EQ(Joined({TwoColumns("a", 1000, 3000), footer}), "[aL | aR] / [bL | bR]");
}

TEST_F(MultiColumnSteps, SingleColumnsJoinUpToTwoInchesApartButNotALastSingleLine) {
  // A function and not a value, because joining uses up the band.
  const auto above = [&] { return OneColumn("a", {1000, 1000, 9000, 3000}); };
  // The gap from 3000 to 5880 is 2880, the widest that closes; one unit more leaves two bands.
  EXPECT_EQ(Joined({above(), OneColumn("b", {1000, 5880, 9000, 7000})}), "[a b]");
  EXPECT_EQ(Joined({above(), OneColumn("b", {1000, 5881, 9000, 7000})}), "[a] / [b]");
  EXPECT_EQ(Joined({above(), OneColumn("b", {1000, 3400, 9000, 3700}, 1)}), "[a] / [b]");
}

TEST_F(MultiColumnSteps, MiddleBandJoinsTheBetterAlignedNeighbour) {
  const auto shifted = [&](const std::string& name, int32_t top) {
    return page.Band(
        {Column(name + "L", {1000, top, 5000, top + 1000}), Column(name + "R", {5600, top, 9600, top + 1000})});
  };
  // Once the middle band has joined downwards, the gap above is too wide for the last band of a frame.
  const auto frame = page.Frame({shifted("a", 1000), TwoColumns("b", 2500, 3500), TwoColumns("c", 4500, 5500),
                                 page.Picture("bridge", {10000, 3000, 11000, 5000})});
  JoinMultiColumns(rod, *frame);
  EXPECT_EQ(Sketch(*frame), "[aL | aR] / [bL cL | bR cR] // bridge");
}

TEST_F(MultiColumnSteps, SmallSpanningColumnIsDissolvedIfTheSpannedOnesEndEarly) {
  // The lower band's second column reaches across both b and c, while d fits under a.
  const auto joined = [&](int32_t spannedBottom) {
    return Joined({page.Band({Column("a", {1000, 1000, 3000, 6000}), Column("b", {3500, 1000, 5500, spannedBottom}),
                              Column("c", {6000, 1000, 8000, spannedBottom})}),
                   page.Band({Column("d", {1000, 6100, 3000, 7000}), Column("span", {3500, 6100, 8000, 7000})})});
  };
  // Here b and c end 51 above the bottom of a, so d can join a and the spanning text leaves the
  // columns. At 50 both bands remain.
  EXPECT_EQ(joined(5949), "[a d | b | c] + span");
  EXPECT_EQ(joined(5950), "[a | b | c] / [d | span]");
}

TEST_F(MultiColumnSteps, RuleLinesUnderOneColumnMergeAndJoinIt) {
  // Two columns of rule lines would not line up with the single column above, so they first have
  // to become one column.
  const Band lines = page.Band({page.Column({page.RuleLine("x", {1000, 3100, 4000, 3120})}),
                                page.Column({page.RuleLine("y", {5000, 3100, 9000, 3120})})});
  EXPECT_EQ(Joined({OneColumn("a", {1000, 1000, 9000, 3000}), lines, OneColumn("far", {1000, 9000, 9000, 10000})}),
            "[a x y] / [far]");
}

TEST_F(MultiColumnSteps, ShortUnevenColumnsFarApartSpeakForATable) {
  const Band band =
      page.Band({Column("key", {1000, 1000, 2000, 2800}, 6), Column("value", {5000, 1000, 7500, 2800}, 6)});
  // The gap of 3000 is wider than either column, 1000 and 2500. In all, 80 points for a table
  // stand against 36 for text.
  const TableEvidence evidence = WeighTableEvidence(rod, *MainFrame({band}), *band);
  EXPECT_EQ(evidence.table, 30 + 20 + 10 + 20);  // gap above both widths, first band, nothing else in the frame
  EXPECT_EQ(evidence.text, 6 - 10 + 10 + 30);    // lines, height, level tops and bottoms
  EXPECT_TRUE(evidence.SpeaksForTable());

  const Band text = TwoColumns("", 1000, 2800);
  EXPECT_FALSE(WeighTableEvidence(rod, *page.Frame({text}), *text).SpeaksForTable());
}

TEST_F(MultiColumnSteps, PictureCountsAgainstATableWhenTheSettingSaysSo) {
  const Band band = page.Band(
      {page.Column({page.Picture("icon", {1000, 1000, 1500, 1500})}), Column("label", {5000, 1000, 7500, 1500}, 1)});
  const auto frame = MainFrame({band});
  settings.m_rod.graphicsInTable = true;
  // The same band is weighed twice with only the setting changed, so the difference of 100 is due
  // to the picture alone.
  const int32_t allowed = WeighTableEvidence(rod, *frame, *band).text;
  settings.m_rod.graphicsInTable = false;
  EXPECT_EQ(WeighTableEvidence(rod, *frame, *band).text, allowed + 100);
}

TEST_F(MultiColumnSteps, SelectedBandTakesInTheSingleColumnsOnBothSides) {
  // There is a gap of 1000 on either side. The two columns further down must stay out.
  const Band selected = OneColumn("b", {1000, 3000, 9000, 4000});
  const auto frame = MainFrame({OneColumn("a", {1000, 1000, 9000, 2000}), selected,
                                OneColumn("c", {1000, 5000, 9000, 6000}), TwoColumns("d", 7000, 8000)});
  NodeList list{selected};
  JoinSelectedMultiColumn(rod, *frame, list);
  EXPECT_EQ(Sketch(*frame), "[a b c] / [dL | dR]");
  // The selected band has been used up by the join, so the list may not keep it.
  EXPECT_TRUE(list.empty());
}

TEST_F(MultiColumnSteps, SmallBlockBesideTextColumnsIsNoColumn) {
  const auto analysed = [&](const tagRECT& box) {
    const Band band = TwoColumns("", 1000, 10000);
    // Adds the column and lets the band's outline grow with it.
    band->AddColumnGrowShape(page.Column({page.Picture("logo", box)}));
    AnalyseMultiColumns(*band);
    return Sketch(*band);
  };
  // The block is 1000 high beside columns of 9000 and leaves them, while one that runs their full
  // height stays.
  EXPECT_EQ(analysed({10000, 1000, 11000, 2000}), "[L | R] + Column(logo)");
  EXPECT_EQ(analysed({10000, 1000, 12000, 10000}), "[L | R | logo]");
  EXPECT_EQ(analysed({10000, 1000, 10000, 2000}), "[L | R | logo]");  // no width to divide by
}

TEST_F(MultiColumnSteps, OddColumnMustRunBesideTheMainOnes) {
  // The side column ends 100 above the main ones. It may also begin 100 below their top, but not
  // 101.
  for (const auto& [top, expected] : {std::pair{1100, "[L | R | side]"}, {1101, "[L | R] + Column(side)"}}) {
    const Band band = TwoColumns("", 1000, 10000);
    band->AddColumnGrowShape(Column("side", {10000, top, 11000, 9900}));
    ConsolidateMultiColumns2(*band);
    EXPECT_EQ(Sketch(*band), expected);
  }
}

TEST_F(MultiColumnSteps, BesideOneMainColumnPicturesAndSmallTextsLeave) {
  // Next to the main column, 4000 wide, only the last one is both broad and full in height. The
  // thin one is 499 wide, and the note is 1000 high against 8000.
  const Band band = page.Band({Column("main", {1000, 1000, 5000, 9000}), Column("thin", {5100, 1000, 5599, 9000}),
                               page.Column({page.Picture("pic", {6000, 1000, 7000, 9000})}),
                               Column("note", {7100, 3000, 8600, 4000}), Column("full", {9000, 1000, 11000, 9000})});
  ConsolidateMultiColumns2(*band);
  EXPECT_EQ(Sketch(*band), "[main | full] + Column(thin) Column(note) Column(pic)");
}

TEST_F(MultiColumnSteps, OfColumnsAboveEachOtherTheLargestStaysAndTheOthersDissolve) {
  // The column with a and b lies above the large one and within its width. The first column begins
  // at 5000, where the large one ends, so it stands beside it and is not affected.
  const Band band =
      page.Band({Column("apart", {5000, 1000, 8000, 9000}), Column("large", {1000, 3000, 5000, 9000}),
                 page.Column({page.Text("a", {2000, 1000, 4000, 1500}), page.Text("b", {2000, 2000, 4000, 2500})})});
  RemoveNeedlessColumns(*band);
  EXPECT_EQ(Sketch(*band), "[large | apart] + Column(a b)");
  // The smaller column was first moved out whole; this second step breaks it up into its objects.
  AnalyseFrameColumns(*band);
  EXPECT_EQ(Sketch(*band), "[large | apart] + a b");
}

TEST_F(MultiColumnSteps, NarrowColumnsFarApartBecomeAFrameOrDissolve) {
  const auto analysed = [&](int32_t gap, NodeList children) {
    // The gap is measured from the right edge of the picture at 2000 to the left edge of the text.
    const Band band = page.Band({page.Column({page.Picture("a", {1000, 1000, 2000, 2000})}),
                                 Column("b", {2000 + gap, 1000, 3000 + gap, 2000})});
    children.push_back(band);
    const auto frame = page.Frame(children);
    AnalyseNarrowColumns(rod, band);
    return page.Outline(*frame);
  };
  EXPECT_EQ(analysed(999, {}), "Frame(Band(Column(a) Column(b)))");
  // From a gap of 1000 on, the columns go into a frame inside the band.
  EXPECT_EQ(analysed(1000, {}), "Frame(Band(Frame(Column(a) Column(b))))");
  // The picture stands in the gap, where a frame around both columns would cover it, so the band
  // is dissolved and its objects go to the outer frame.
  EXPECT_EQ(analysed(1000, {page.Picture("x", {2200, 500, 2800, 1500})}), "Frame(x a b)");
}

TEST_F(MultiColumnSteps, SeparatedBandsBesideAPictureJoinAcrossAnInterruption) {
  const auto joined = [&](bool separated) {
    const auto band = [&](const std::string& name, int32_t top) {
      const Band columns = TwoColumns(name, top, top + 1000);
      if (separated) columns->AddColumnSeparator(page.RuleLine("rule", {5240, top, 5260, top + 1000}));
      return columns;
    };
    // The picture runs from 1500 to 3500, beside the lower part of the first band, the caption and
    // the upper part of the last.
    const auto frame = page.Frame({band("a", 1000), OneColumn("caption", {3000, 2200, 8000, 2500}, 1), band("b", 3000),
                                   page.Picture("pic", {10000, 1500, 12000, 3500})});
    JoinMultiBasedOnIrregularPic(*frame);
    return Sketch(*frame);
  };
  // The caption does not fit the two columns, so it is kept as a column outside them when the
  // bands around it join.
  EXPECT_EQ(joined(true), "[aL bL | aR bR] + Column(caption) // pic");
  EXPECT_EQ(joined(false), "[aL | aR] / [caption] / [bL | bR] // pic");
}

TEST_F(MultiColumnSteps, HemmedInRuleLineBecomesAFrameButAShortHeadingStays) {
  const auto dropped = [&](const NupaNodePtr& node, int32_t nextLeft) {
    const Band band = page.Band({page.Column({node})});
    // The rule line begins at the frame's left edge and ends at 2000, so the picture limits the
    // room to its right.
    const auto frame = page.Frame({1000, 0, 9000, 5000}, {band, page.Picture("x", {nextLeft, 500, 9000, 2000})});
    DropLittleMultiColumn(*band, *frame);
    return Sketch(*band);
  };
  // Room of 1000 up to the picture makes it a frame, 1001 does not. The heading has the same 1000
  // and stays a column.
  EXPECT_EQ(dropped(page.RuleLine("rule", {1000, 1000, 2000, 1020}), 3000), "[] + Frame(Column(rule))");
  EXPECT_EQ(dropped(page.RuleLine("rule", {1000, 1000, 2000, 1020}), 3001), "[rule]");
  EXPECT_EQ(dropped(page.Lines("heading", {1000, 1000, 2000, 1200}, 1, 5), 3000), "[heading]");
}

}  // namespace
