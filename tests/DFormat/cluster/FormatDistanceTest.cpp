/*
 * Pins down how far apart two runs, paragraphs or headings are, and which values represent a
 * cluster of them. The distance tests change two copies of a plain element and compare GetDiff
 * with a known number. The representative tests gather elements in a cluster and check the outcome
 * of votes weighted by text length or paragraph weight. ExpectDistances and RepresentativeOf load
 * the style parameters themselves, so a setting must be in place before they are called.
 */
#include <gmock/gmock.h>

#include <array>
#include <span>

#include "DFormat/cluster/CHDParaInfoCons.h"
#include "DFormat/cluster/DFStyleFinderParFormat2.h"
#include "DFormat/cluster/DFStyleParams.h"
#include "support/ScopedSetting.h"

namespace {

using CharRun = DFStyleFinderCharFormat2;
using Para = DFStyleFinderParFormat2;
using Heading = CHDParaInfoCons;

// How two equal elements are changed, and how far apart they then are.
template <class Element>
struct Case {
  float distance;
  // A plain function pointer, so the lambdas of the cases cannot capture anything.
  void (*change)(Element& a, Element& b);
};

// Each case starts from fresh copies of `plain`, so no change carries over to the next. A failure
// names the case by its index, counted from 0.
template <class Element>
void ExpectDistances(const Element& plain, std::initializer_list<Case<Element>> cases) {
  DFStyleParams::Load();
  for (const Case<Element>& known : cases) {
    Element a = plain;
    Element b = plain;
    known.change(a, b);
    EXPECT_NEAR(a.GetDiff(b), known.distance, 0.001) << "case " << &known - cases.begin();
  }
}

// The cluster points to its members, which live in the parameter; the representative is returned
// as a copy. A charFormat in it still points to the caller's run, which must outlive the result.
template <class Element>
Element RepresentativeOf(std::vector<Element> members) {
  DFStyleParams::Load();
  CCluster<Element> cluster;
  for (Element& member : members) {
    CCluster<Element> single(&member);
    cluster.Absorb(single);
  }
  EXPECT_TRUE(cluster.UpdateRepresentative());
  return cluster.m_repr;
}

// The default length of 20 is enough for differences to count in full; OfRuns shows one shrink to
// a sixteenth when both runs have a visible length of 1.
CharRun PlainRun(int32_t fontSize = 1000, uint32_t length = 20) {
  CharRun run;
  run.set = L_CF_ALL;
  run.fontSize = fontSize;
  run.runLength = run.visibleLength = length;
  return run;
}

// Has no charFormat, so the paragraph's own attributes decide the distance until a case links a
// run. The default weight lets differences count in full.
Para PlainPara(int32_t leftIndent = 0, uint32_t weight = 200) {
  Para para;
  para.set = L_PF_ALL & ~L_PF_TABS;
  para.alignment = L_ALIGN_LEFT;
  para.lineSpacing = {L_LST_EXACTLY, 240};
  para.leftIndent = leftIndent;
  para.fontSize = 1000;
  para.weight = weight;
  return para;
}

// The result depends on the order of the two runs: a double underline costs 2 in b but 1 in a.
// Font style costs 1.5 for each flag that differs, so bold against italic gives 3. An attribute
// that one run lacks may cost nothing, as the font style, or 15, as the character spacing; runs
// with no attribute in common do not merge. A size 200 off costs 3, but one 1500 off costs 15, not
// the 22.5 of the same rate.
TEST(FormatDistance, OfRuns) {
  ExpectDistances<CharRun>(
      PlainRun(),
      {
          {kNoMergeDistance, [](CharRun& a, CharRun& b) { a.fontSize = b.fontSize = 0; }},
          {3, [](CharRun&, CharRun& b) { b.fontSize = 1200; }},
          {15, [](CharRun& a, CharRun&) { a.fontSize = 2500; }},
          {kNoMergeDistance, [](CharRun& a, CharRun& b) { a.set = L_CF_FONTSIZE, b.set = L_CF_FONTSTYLE; }},
          {3, [](CharRun& a, CharRun& b) { a.fontStyle = L_FS_BOLD, b.fontStyle = L_FS_ITALIC; }},
          {1.5, [](CharRun& a, CharRun&) { a.fontStyle = L_FS_BOLD; }},
          {0, [](CharRun& a, CharRun&) { a.set &= ~L_CF_FONTSTYLE; }},
          {15, [](CharRun& a, CharRun&) { a.set &= ~L_CF_CHARSPACING; }},
          {0, [](CharRun& a, CharRun&) { a.foregroundColor = L_C_Black; }},
          {4, [](CharRun& a, CharRun&) { a.foregroundColor = 0x0000ff; }},
          {4, [](CharRun& a, CharRun&) { a.backgroundColor = 0x00ffff; }},
          {2, [](CharRun&, CharRun& b) { b.underline = L_UL_DOUBLE; }},
          {1, [](CharRun& a, CharRun&) { a.underline = L_UL_DOUBLE; }},
          {3, [](CharRun& a, CharRun&) { a.groupType = L_GT_HEADER; }},
          {0, [](CharRun& a, CharRun& b) { a.groupType = L_GT_HEADER, b.groupType = L_GT_DOC_FOOTER; }},
          {15.0 / 16, [](CharRun& a, CharRun& b) { a.fontSize = 2500, a.visibleLength = b.visibleLength = 1; }},
          {15, [](CharRun& a, CharRun&) { a.fontSize = 2500, a.visibleLength = 2; }},
      });
}

// Indents and line spacing cost 1 for each 144: an indent of 576 gives 4, the most that still
// merges, and 577 rules the merge out. A low weight softens the difference: 288 more line spacing
// would be 2, but counts as 1 at weight 99 and as 0 at weight 4. Linked runs add their own
// distance, here the 3 between sizes 1000 and 1200, while a link on one side alone prevents the
// merge.
TEST(FormatDistance, OfParagraphs) {
  // Static, so that the lambdas can name the runs without capturing them.
  static CharRun small = PlainRun(1000);
  static CharRun large = PlainRun(1200);
  ExpectDistances<Para>(
      PlainPara(),
      {
          {0.5, [](Para&, Para& b) { b.alignment = L_ALIGN_JUSTIFIED; }},
          {2, [](Para& a, Para&) { a.alignment = L_ALIGN_JUSTIFIED; }},
          {4, [](Para& a, Para&) { a.leftIndent = 576; }},
          {kNoMergeDistance, [](Para& a, Para&) { a.leftIndent = 577; }},
          {0, [](Para& a, Para&) { a.firstLineIndent = a.rightIndent = a.spaceBefore = a.spaceAfter = 2000; }},
          {160.0 / 144, [](Para& a, Para&) { a.lineSpacing.type = L_LST_DOUBLE; }},
          {1, [](Para& a, Para&) { a.lineSpacing.exact += 288, a.weight = 99; }},
          {0, [](Para& a, Para&) { a.lineSpacing.exact += 288, a.weight = 4; }},
          {4, [](Para& a, Para&) { a.keepWithNext = a.keepTogether = 1; }},
          {kNoMergeDistance, [](Para& a, Para&) { a.charFormat = &small; }},
          {3, [](Para& a, Para& b) { a.charFormat = &small, b.charFormat = &large; }},
      });

  // Without this setting a difference in spaceBefore costs nothing, as the case with 2000 above
  // shows. With it 720 costs 1, unless one of the paragraphs masks the attribute out.
  const ScopedSetting spaces("Formatter.df.style.MaxDiff.SpaceBefore", 2);
  ExpectDistances<Para>(PlainPara(),
                        {
                            {1, [](Para& a, Para&) { a.spaceBefore = 720; }},
                            {0, [](Para& a, Para& b) { a.spaceBefore = 720, b.ignoreMask = L_PF_SPACEBEFORE; }},
                            {kNoMergeDistance, [](Para& a, Para&) { a.fontSize = 0; }},
                        });
}

TEST(FormatDistance, OfHeadings) {
  using enum HeadingNumberKind;
  ExpectDistances<Heading>(
      {.fontSize = 1200, .numLevel = 1, .numKind = LowerRoman, .numText = u"Book "},
      {
          {0, [](Heading& a, Heading&) { a.fontSize = 1500; }},
          {0.5, [](Heading& a, Heading&) { a.fontSize = 1500, a.numText = u""; }},
          {1, [](Heading& a, Heading&) { a.fontSize = 1500, a.numText = u"", a.headingFontSizeLimit = 1200; }},
          {kNoMergeDistance, [](Heading& a, Heading&) { a.numLevel = 2; }},
          {kNoMergeDistance, [](Heading& a, Heading&) { a.numKind = Arabic; }},
          {0.5, [](Heading& a, Heading&) { a.numKind = UpperRoman; }},
          {0.25,
           [](Heading& a, Heading&) { a.fontStyle = L_FS_BOLD | L_FS_ITALIC, a.mixedStyle = true, a.numText = u""; }},
          {0.5, [](Heading& a, Heading& b) { a.postChar = u'.', b.postChar = u')', a.numText = u""; }},
          {1, [](Heading& a,
                 Heading& b) { a.numLevel = b.numLevel = -1, a.upperCase = true, b.alignment = L_ALIGN_CENTERED; }},
      });
}

TEST(FormatRepresentative, OfParagraphsVotesOnRoundedValues) {
  CharRun run = PlainRun(1400);
  Para linked = PlainPara(-18, 3);
  linked.charFormat = &run;
  const Para para = RepresentativeOf<Para>({PlainPara(20, 2), PlainPara(50, 2), linked});
  // Indents are rounded to multiples of 36 before the vote: 20 and 50 both become 36 and together
  // weigh 4, against 3 for the -18 that becomes -36.
  EXPECT_EQ(para.leftIndent, 36);
  EXPECT_EQ(para.weight, 7U);
  EXPECT_FALSE(para.Has(L_PF_BULLETS));
  // The two paragraphs without a link weigh 4 together, yet do not outvote the one link of weight
  // 3.
  EXPECT_EQ(para.charFormat, &run);
  // The size is that of the linked run; the paragraphs themselves all say 1000.
  EXPECT_EQ(para.fontSize, 1400);
  EXPECT_EQ(RepresentativeOf<Para>({linked}).leftIndent, -36);
  // A paragraph of weight 0 has no vote, so no attribute is set.
  EXPECT_EQ(RepresentativeOf<Para>({PlainPara(20, 0)}).set, 0U);
}

TEST(FormatRepresentative, OfRunsAndHeadingsHasTheMeanSizeAsWell) {
  CharRun named = PlainRun(1010, 1);
  named.name = u"Arial";
  const CharRun run = RepresentativeOf<CharRun>({named, PlainRun(1175, 3)});
  // 1010 counts as 1000 and 1175 as 1200, and the longer run wins. The mean is taken from the
  // rounded sizes too: (1 * 1000 + 3 * 1200) / 4 = 1150.
  EXPECT_EQ(run.fontSize, 1200);
  EXPECT_FLOAT_EQ(run.meanFontSize, 1150);
  EXPECT_TRUE(run.name.empty());
  // The greatest visible length, not the sum of 4.
  EXPECT_EQ(run.visibleLength, 3U);

  const Heading heading =
      RepresentativeOf<Heading>({{.fontSize = 20, .textLength = 20}, {.fontSize = 24, .textLength = 30}});
  EXPECT_EQ(heading.fontSize, 24);
  // Heading sizes enter the mean unrounded: (20 * 20 + 24 * 30) / 50 = 22.4.
  EXPECT_FLOAT_EQ(heading.meanFontSize, 22.4F);
}

TEST(FormatRepresentative, OfRunsIsTheSameWhenTheClusterGrowsOneRunAtATime) {
  DFStyleParams::Load();
  std::array runs{PlainRun(1000, 1), PlainRun(1000, 2), PlainRun(1175, 3), PlainRun(1200, 4)};
  runs[1].name = u"Arial";
  runs[3].fontStyle = L_FS_BOLD;
  // The serials give the order of the runs; runs[0], left out at first, comes before all others.
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].m_serial = i + 1;
  // Calculates into a fresh run, so nothing left from an earlier representative can show in the
  // result.
  const auto counted = [](const CCluster<CharRun>& cluster) {
    CharRun representative;
    EXPECT_TRUE(cluster.CalcRepresentative(representative));
    return representative;
  };

  // Its representative is asked for after each run, as the clusterer does while the runs come in.
  CCluster<CharRun> grown(&runs[1]);
  CCluster<CharRun> atOnce;
  for (CharRun& run : std::span(runs).subspan(1)) {
    CCluster<CharRun> single(&run);
    // `grown` was made from runs[1] and must not take it twice; its representative is still asked
    // for in that round.
    if (&run != &runs[1]) grown.Absorb(single);
    EXPECT_TRUE(grown.UpdateRepresentative());
    CCluster<CharRun> again(&run);
    atOnce.Absorb(again);
  }
  const CharRun representative = counted(grown);
  EXPECT_EQ(representative.fontSize, 1200);
  // Rounded sizes weighted by length: (2 * 1000 + 3 * 1200 + 4 * 1200) / 9.
  EXPECT_NEAR(representative.meanFontSize, 10400.0 / 9, 0.01);
  // Bold has weight 4 against 5 for normal, and the name has 2 against 7 for none.
  EXPECT_EQ(representative.fontStyle, L_FS_NORMAL);
  EXPECT_TRUE(representative.name.empty());
  EXPECT_EQ(representative.runLength, 9U);
  EXPECT_EQ(representative.visibleLength, 4U);
  // Compared exactly: growing step by step must not even change the rounding of the mean.
  EXPECT_EQ(counted(atOnce).meanFontSize, representative.meanFontSize);

  // A run from before the cluster's first one joins out of order, and all are counted again.
  CCluster<CharRun> earlier(&runs[0]);
  grown.Absorb(earlier);
  EXPECT_EQ(counted(grown).runLength, 10U);
  // runs[0] adds 1000 with length 1 to the 10400 over 9.
  EXPECT_NEAR(counted(grown).meanFontSize, 11400.0 / 10, 0.01);
}

// GetBool puts "Formatter.df.style." before the name, so the setting is made under the full one.
// Its value wins over a default that says otherwise.
TEST(StyleParams, SwitchesReadTheirSettingOrElseTheDefault) {
  EXPECT_TRUE(DFStyleParams::GetBool("Test.Switch", true));
  EXPECT_FALSE(DFStyleParams::GetBool("Test.Switch", false));
  const ScopedSetting on("Formatter.df.style.Test.Switch", true);
  EXPECT_TRUE(DFStyleParams::GetBool("Test.Switch", false));
}

}  // namespace
