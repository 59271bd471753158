/*
 * Checks the points that a frame collects for and against being kept, being text, a flow, a box or
 * an image. The points come from separate passes over layout, kinds of areas, coverage and text,
 * and the helpers of the fixture run one pass at a time so that its share can be compared alone.
 * The coverage pass needs the census of the same frame as input. Many expectations sit in pairs on
 * both sides of a threshold.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ReadOrder/frames/CountCharClasses.h"
#include "ReadOrder/frames/FrameCoverage.h"
#include "ReadOrder/frames/FrameLayoutScores.h"
#include "ReadOrder/frames/FrameTextScores.h"

namespace {

// The scores are compared in the order keep, text, flow, box, image.
using testing::FieldsAre;

class FrameScoring : public DetectorFixture {
 protected:
  static constexpr tagRECT kBox{1000, 1000, 5000, 5000};

  FrameScores Layout(const Ref<NupaLFramed>& frame) {
    // The statistics are calculated anew on every call, before the scoring, so a test may change
    // the surroundings of a frame and score it again.
    frame->CalcStatistics(kLayoutStatistics);
    return ScoreFrameLayout(*frame, *page.logPage);
  }
  FrameScores Census(const NodeList& nodes) {
    FrameScores scores;
    TakeAreaCensus(*page.Frame(kBox, nodes), scores);
    return scores;
  }
  FrameScores Coverage(const NodeList& nodes) {
    const Ref<NupaLFramed> frame = page.Frame(kBox, nodes);
    // The points of the census go into a separate object that is dropped, which leaves the points
    // for coverage alone in the result.
    FrameScores ofCensus, scores;
    const AreaCensus census = TakeAreaCensus(*frame, ofCensus);
    ScoreFrameCoverage(*frame, census, MeasureFrameCoverage(*frame, census), scores);
    return scores;
  }
  FrameScores Text(const NodeList& areas) {
    FrameScores scores;
    ScoreFrameText(*page.Frame(kBox, areas), areas, scores);
    return scores;
  }
  // Sets the marks on the area that is passed in, keeps the bits it already has, and returns it so
  // that the call can stand inside a node list.
  static Ref<NupaLArea> Marked(uint32_t marks, const Ref<NupaLArea>& area) {
    area->m_areaType |= marks;
    return area;
  }
};

// A gap of 500 scores nothing and one of 501 scores 10, even with the lower picture listed first.
// In the last case the gaps are 1000 and 921 high, but the sliver of 79 between them cancels the
// points.
TEST_F(FrameScoring, WideGapsSpeakForProseUnlessASliverLiesBetween) {
  const auto picture = [&](int32_t top, int32_t bottom) { return page.Picture("", {1000, top, 2000, bottom}); };
  EXPECT_EQ(Layout(page.Frame({picture(1000, 2000), picture(2500, 3000)})), FrameScores{});
  EXPECT_THAT(Layout(page.Frame({picture(2501, 3000), picture(1000, 2000)})), FieldsAre(10, 10, 10, 0, 0));
  EXPECT_EQ(Layout(page.Frame({picture(1000, 2000), picture(3000, 3079), picture(4000, 5000)})), FrameScores{});
}

// Keeping gets 40 + 2 * 120 = 280, and text and flow get 40 + 3 * 120 = 400 each.
TEST_F(FrameScoring, APageFullOfJustifiedTextCountsInFull) {
  const auto frame = page.Frame({page.Band({page.Column({page.Lines("", {1000, 1000, 11000, 15000}, 50)})})});
  // 40 for the tall band, and 120 for each share of 100 percent: two for keeping, three for the flow.
  EXPECT_THAT(Layout(frame), FieldsAre(280, 400, 400, 0, 0));
}

TEST_F(FrameScoring, AFrameInAColumnIsABoxUnlessSomethingOverlapsIt) {
  const auto frame = page.Frame(kBox, {});
  const auto band = page.Band({page.Column({page.Text("", {1000, 100, 5000, 900}), frame})});
  EXPECT_THAT(Layout(frame), FieldsAre(0, 0, 0, 10, 10));
  // Built for its side effect: it gives the band a sibling that overlaps the scored frame from
  // 4000 to 5000. That adds 100 to the first three scores and leaves the points for box and image
  // as they were.
  page.Frame({band, page.Picture("", {4000, 4000, 6000, 6000})});
  EXPECT_THAT(Layout(frame), FieldsAre(100, 100, 100, 10, 10));
}

TEST_F(FrameScoring, CensusWeighsEachKindOfArea) {
  const auto label = page.Lines("", {1000, 1000, 1500, 1200}, 1);
  label->m_list.front().As<NupaLTextLine>()->m_tabs.emplace_back();
  EXPECT_THAT(Census({label}), FieldsAre(0, 0, 0, 20, 20));
  EXPECT_THAT(Census({page.Lines("", kBox, 10)}), FieldsAre(10, 105, 5, 0, 0));
  EXPECT_EQ(Census({Marked(LAT_OnImage, page.Lines("", kBox, 10))}), FrameScores{});

  const auto merged = Marked(LAT_Synthetic, page.Lines("", kBox, 10));
  // Puts a whole text area inside the area, next to its own ten lines.
  AppendChildNode(*merged, page.Lines("", {1000, 1000, 2000, 2000}, 5));
  EXPECT_THAT(Census({merged}), FieldsAre(5, 0, 0, 0, 0));

  const auto irregular = Marked(LAT_OverlappedImage, page.Picture("", kBox));
  Reshape(*irregular, {{1000, 1000, 2000, 2000}, {1000, 2000, 3000, 3000}});
  EXPECT_THAT(Census({irregular}), FieldsAre(0, 0, 0, 10, 15));

  const auto header = page.Text("", kBox);
  header->m_sign = SGN_HeaderORFooter;
  EXPECT_THAT(Census({header}), FieldsAre(30, 0, 0, 0, 0));
  // The sign stays as it was, so it is the origin of the zone that turns 30 points into a certain
  // verdict.
  header->m_pZone->m_Origin = L_ZO_USER;
  EXPECT_TRUE(Census({header}).MustBeKept());
}

// kBox is 4000 high and the texts span its width, so heights of 2000 and 1000 cover a half and a
// quarter of it.
TEST_F(FrameScoring, CoverageTellsPicturesFromText) {
  EXPECT_THAT(Coverage({page.Picture("", kBox)}), FieldsAre(0, 5, 0, 105, 105));
  EXPECT_THAT(Coverage({Marked(LAT_OverlappedImage, page.Picture("", kBox))}), FieldsAre(0, 5, 0, 155, 210));
  EXPECT_THAT(Coverage({page.Text("", {1000, 1000, 5000, 3000})}), FieldsAre(0, 50, 0, 0, 0));
  EXPECT_THAT(Coverage({page.Text("", {1000, 1000, 5000, 2000})}), FieldsAre(20, 70, 0, 10, 10));
  EXPECT_THAT(Coverage({}), FieldsAre(20, 100, 30, 50, 50));
}

// Starting at 2949 the upright line is 2001 long and rises 51 above the level line. Starting at
// 2950 it is 2000 long, half the height of the box, and rises 50. That one unit decides between 20
// and 10 points.
TEST_F(FrameScoring, CrossingRuleLinesSpeakForABox) {
  const auto withUprightFrom = [&](int32_t top) {
    return Coverage({page.Text("", {1000, 1000, 5000, 3000}), page.RuleLine("", {1000, 3000, 5000, 3010}),
                     page.RuleLine("", {3000, top, 3010, 4950})});
  };
  EXPECT_THAT(withUprightFrom(2949), FieldsAre(0, 45, 0, 20, 20));
  EXPECT_THAT(withUprightFrom(2950), FieldsAre(0, 45, 0, 10, 10));
}

// All boxes have the full width, so heights give the shares. The text covers 1000 to 2000, the
// empty frame is left with 2000 to 3500, which is 1500 / 4000 = 0.375, and the colored frame shows
// from 3500 to 4000, which is 500 / 4000 = 0.125.
TEST_F(FrameScoring, NestedFramesCountWhereNothingCoversThem) {
  const auto colored = page.Frame({1000, 1000, 5000, 4000},
                                  {page.Text("", {1000, 1000, 5000, 2000}), page.Frame({1000, 1500, 5000, 3500}, {})});
  colored->m_backgroundColor = L_C_White;
  const auto frame = page.Frame(kBox, {colored});
  FrameScores scores;
  const FrameCoverage coverage = MeasureFrameCoverage(*frame, TakeAreaCensus(*frame, scores));
  EXPECT_EQ(coverage.emptyFrames, 0.375f);
  EXPECT_EQ(coverage.coloredFrames, 0.125f);
}

TEST_F(FrameScoring, StackedProseSpeaksForAFlowAndCloseNeighboursForAPicture) {
  const auto row = [&](int32_t top) { return page.Lines("", {1000, top, 5000, top + 600}, 1); };
  EXPECT_THAT(Text({row(1000), row(2000), row(3000)}), FieldsAre(75 + 50 + 15, 80, 175, 0, 0));

  const auto number = row(1000);
  // Turns the whole line into digits, which leaves 5 points for text while the flow still gets
  // 100.
  for (_LS_LETTER& letter : number->m_list.front().As<NupaLTextLine>()->m_letters) letter.charCode = u'7';
  EXPECT_THAT(Text({number}), FieldsAre(0, 5, 100, 0, 0));

  EXPECT_THAT(Text({page.Lines("", {1500, 1000, 3000, 2000}, 1), page.Lines("", {3010, 1000, 4500, 2000}, 1)}),
              FieldsAre(0, 0, 0, 0, 25));
}

// In the first string the classes add up to the length, 2 + 4 + 3 + 1 = 10. In the second they add
// up to 5 of 6, so a character may belong to no class; the tab counts as a space and the fullwidth
// seven is not a digit.
TEST(CharClasses, CountsLengthSpacesLettersDigitsAndPunctuation) {
  EXPECT_THAT(CountCharClasses(u"abc 123, d"), FieldsAre(10, 2, 4, 3, 1));
  EXPECT_THAT(CountCharClasses(u"é+$\t７—"), FieldsAre(6, 1, 1, 0, 3));
}

}  // namespace
