/*
 * Turns the fitted margins of one axis into whole twips, then moves the text between them to reach
 * an alignment. The candidates are tried in order, and the first whose displacement fits between
 * the two margins is applied. What the near margin loses the far margin gains, so their sum stays
 * the same.
 */
#include "DFormat/geometry/AxisEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Nupa/geometry/Units.h"

namespace {

int32_t CeilTwips(double inches) { return static_cast<int32_t>(std::ceil(inches * kTwipsPerInch)); }

// The last one never moves the text, and so always succeeds.
std::vector<MarginAlignment> AlignmentsToTry(MarginAlignment hint, MarginAlignment fitted) {
  std::vector<MarginAlignment> alignments{hint,
                                          fitted == MarginAlignment::BothRounded ? MarginAlignment::Centred : fitted,
                                          MarginAlignment::Centred, MarginAlignment::BothRounded};
  // Without a hint, the fitted alignment is thus tried first.
  std::erase(alignments, MarginAlignment::None);
  return alignments;
}

int32_t DisplacementFor(MarginAlignment alignment, const AxisFitInput& input, const AxisEstimate& estimate) {
  const int32_t nearGain = estimate.nearMargin - CeilTwips(input.margins.nearMargin);
  switch (alignment) {
    case MarginAlignment::NearKept:
      return nearGain;
    case MarginAlignment::Centred:
      // Adds half the spare length: with a near gain of 40, an extent of 9400 and a content of
      // 9000, the result is 40 + 200 = 240.
      return nearGain + (CeilTwips(estimate.fit.margins.extent) - CeilTwips(input.content)) / 2;
    case MarginAlignment::FarKept:
      return CeilTwips(input.margins.farMargin) - estimate.farMargin;
    case MarginAlignment::Flush:
      return estimate.fit.alignment == MarginAlignment::NearKept ? estimate.nearMargin : -estimate.farMargin;
    default:
      return 0;
  }
}

}  // namespace

AxisEstimate EstimateAxisMargins(const AxisFitInput& input) {
  AxisEstimate estimate{FitAxisMargins(input)};
  const AxisMargins& fitted = estimate.fit.margins;
  estimate.nearMargin = std::max(0, CeilTwips(fitted.nearMargin));
  estimate.farMargin = std::max(0, static_cast<int32_t>(input.pageTwips) - CeilTwips(input.paper - fitted.farMargin));

  for (const MarginAlignment alignment : AlignmentsToTry(input.hint, estimate.fit.alignment)) {
    int32_t displacement = DisplacementFor(alignment, input, estimate);
    // Rounds down to even, so 7 becomes 6 and -3 becomes -4. The range is tested afterwards: with
    // a far margin of 3, -4 no longer fits and the next alignment is tried.
    if (displacement % 2 != 0) --displacement;
    if (displacement < -estimate.farMargin || displacement > estimate.nearMargin) continue;
    estimate.nearMargin -= displacement;
    estimate.farMargin += displacement;
    estimate.displacement = displacement;
    break;
  }
  return estimate;
}
