/*
 * Checks how margins are rounded to inch or centimetre grids and how the two margins of one page
 * axis are fitted to the paper. Snapping works in twips, rounding and fitting in inches, and both
 * change the length passed to them. The fitting tests build their input with Page and compare the
 * result through ExpectFit, while the weight and balance tests pin the costs directly.
 */
#include "DFormat/geometry/MarginFit.h"

namespace {

constexpr double kCm = 566.928 / 1440;  // inches

TEST(UnitGrid, SnapsToTheCoarsestLineWithinToleranceAndBounds) {
  using enum SnapPrecision;
  // Bounds can rule out a coarser line: 1500 going down would reach 1440, but the lower bound of
  // 1450 keeps it at 1500. MostlyDown still goes up a short way, the 60 from 1380 to 1440, but not
  // the 80 from 1360.
  const struct {
    double twips;
    SnapPrecision precision;
    std::optional<double> lower, upper;
    double snapped;
  } kCases[] = {
      {1440, Up, {}, {}, 1440},         {1441, Up, {}, {}, 1460},   {1200, Up, {}, {}, 1440},
      {1700, Down, {}, {}, 1440},       {1439, Down, {}, {}, 1420}, {1780, Nearest, {}, {}, 1800},
      {1500, Down, 1450, {}, 1500},     {1400, Up, {}, 1410, 1400}, {1360, MostlyDown, {}, {}, 1360},
      {1380, MostlyDown, {}, {}, 1440},
  };
  for (const auto& c : kCases) {
    double twips = c.twips;
    EXPECT_EQ(SnapToUnitGrid(twips, kInchGrid, c.precision, c.lower, c.upper), LengthUnit::Inch) << c.twips;
    EXPECT_EQ(twips, c.snapped) << c.twips;
  }
}

TEST(UnitGrid, AnUnknownUnitTriesCentimetresAndAMissLeavesTheLength) {
  double inches = 1.1 * kCm;
  EXPECT_EQ(RoundToUnitGrid(inches, LengthUnit::Unknown, SnapPrecision::Down), LengthUnit::Metric);
  EXPECT_DOUBLE_EQ(inches, kCm);
  inches = 1.3 * kCm;
  EXPECT_EQ(RoundToUnitGrid(inches, LengthUnit::Metric, SnapPrecision::Down), LengthUnit::Unknown);
  EXPECT_EQ(inches, 1.3 * kCm);
}

// A linear distance of 1 out of 4 takes a quarter off 8 and leaves 6, while the deviation weight
// is that quarter, 2. Signs do not count, and 5 out of 4 stops at the full 8.
TEST(UnitGrid, WeightsFollowTheirCurvesAndSaturate) {
  EXPECT_DOUBLE_EQ(DistanceWeight(WeightCurve::Linear, 1, 4, 8), 6);
  EXPECT_DOUBLE_EQ(DistanceWeight(WeightCurve::Logarithmic, 3, 4, 8), 4);
  EXPECT_DOUBLE_EQ(DistanceWeight(WeightCurve::Hyperbolic, 1, 3, 8), 4);
  EXPECT_DOUBLE_EQ(DeviationWeight(WeightCurve::Linear, -1, 4, 8), 2);
  EXPECT_EQ(DeviationWeight(WeightCurve::Linear, 5, -4, 8), 8);
  EXPECT_EQ(DeviationWeight(WeightCurve::Logarithmic, 0, 4, 8), 0);
}

TEST(MarginFit, BalanceClassifiesAndScoresTwoMargins) {
  using enum MarginAlignment;
  const struct {
    double nearMargin, farMargin;
    MarginAlignment hint, alignment;
    double cost;
  } kCases[] = {
      {1, 1, None, Centred, 0},
      {1, 1.06, None, Centred, (0.15 + 0.1) * 0.8},
      {1, 1.06, NearKept, Centred, 0.15 + 0.1},  // against the hint: no discount
      {1, 1.5, None, NearKept, 0},               // a simple ratio, half an inch apart
      {2, 1, None, FarKept, 0.5 * 0.8},
      {1, 1.3, None, None, (0.5 + 0.1) * 0.8},
      {0.5, 4, Centred, Centred, 1 * 0.8},
      {0.5, 4, None, NearKept, 1 * 0.8},
  };
  for (const auto& c : kCases) {
    // Carries the hint in and the classification out, so each case needs its own copy.
    MarginAlignment alignment = c.hint;
    EXPECT_NEAR(MarginBalanceCost(c.nearMargin, c.farMargin, 0.3, 2.0, alignment), c.cost, 1e-9) << c.farMargin;
    EXPECT_EQ(alignment, c.alignment) << c.farMargin;
  }
}

// Takes inches and gives the content whatever the margins leave: 8.5 with twice 1.025 leaves 6.45.
AxisFitInput Page(double paper, double nearMargin, double farMargin, LengthUnit unit = LengthUnit::Inch) {
  const double content = paper - nearMargin - farMargin;
  return {
      .paper = paper, .pageTwips = paper * 1440, .content = content, .margins = {nearMargin, farMargin, content, unit}};
}

void ExpectFit(const AxisFitInput& input, double nearMargin, double farMargin, MarginAlignment alignment) {
  const AxisMarginOption fit = FitAxisMargins(input);
  EXPECT_NEAR(fit.margins.nearMargin, nearMargin, 1e-6);
  EXPECT_NEAR(fit.margins.farMargin, farMargin, 1e-6);
  // The margins and the text must still fill the paper exactly.
  EXPECT_NEAR(fit.margins.extent, input.paper - nearMargin - farMargin, 1e-6);
  EXPECT_EQ(fit.alignment, alignment);
}

TEST(MarginFit, CentredTextGrowsToRoundMargins) {
  ExpectFit(Page(8.5, 1.025, 1.025), 1, 1, MarginAlignment::Centred);
  ExpectFit(Page(21 * kCm, 2.025 * kCm, 2.025 * kCm, LengthUnit::Unknown), 2 * kCm, 2 * kCm, MarginAlignment::Centred);
}

TEST(MarginFit, OffCentreTextKeepsItsLengthAndRoundsTheSmallerMargin) {
  // The margins sum to 3.6 before and after, so the text keeps its 4.9 inches.
  ExpectFit(Page(8.5, 1.02, 2.58), 1, 2.6, MarginAlignment::NearKept);
  ExpectFit(Page(8.5, 2.58, 1.02), 2.6, 1, MarginAlignment::FarKept);
}

TEST(MarginFit, SlightlyShortTextTakesTheReferenceLength) {
  // The text is 6.3 inches long, 0.2 short of the reference. Taking the reference length brings
  // the far margin from 1.2 to 1.
  AxisFitInput input = Page(8.5, 1, 1.2);
  input.reference = 6.5;
  input.preferredNear = 1;
  input.referenceEstimated = true;
  input.sameWidth = true;
  ExpectFit(input, 1, 1, MarginAlignment::NearKept);

  // The same input with a reference that is not an estimate leaves text and margins as they were.
  input.referenceEstimated = false;
  ExpectFit(input, 1, 1.2, MarginAlignment::NearKept);
}

}  // namespace
