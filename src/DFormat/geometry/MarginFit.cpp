/*
 * Works out where the text of a scanned page should sit along one axis of a candidate paper, by
 * offering many placements with a cost and keeping the cheapest. FitAxisMargins builds an AxisFit
 * for one input and runs it: a pass that borrows the reference page's text length comes first
 * where it applies, then usually a plain pass with the page's own content length. Each pass sets
 * m_extent and m_passCost before it makes the offers that depend on them, so the order of steps
 * matters. MarginBalanceCost rates the unrounded margins for the plain pass and may replace the
 * alignment hint by what the margins suggest.
 */
#include "DFormat/geometry/MarginFit.h"

#include <algorithm>
#include <cmath>

#include "Nupa/geometry/Units.h"

namespace {

constexpr double kTolerance = 0.3;  // inches: the deviation at which a penalty is full
constexpr double kBalanceWeight = 2.0;
constexpr double kExtentWeight = 1.0;
constexpr double kKeptMarginWeight = 2.0;
constexpr double kRoundnessBonus = 0.5;
constexpr double kHintBias = 0.01;

// Surcharges on top of a pass or balance cost. A rounded placement starts with the same surcharge
// of 2 as its unrounded twin, so what makes it cheaper is the roundness bonus and the hint
// discounts.
constexpr double kCentredCost = 1.0;
constexpr double kUnroundedCost = 2.0;
constexpr double kMinWorseBalance = 0.1;
constexpr double kReferenceBalance = 2.0;  // stands in for the balance cost when the extent is the reference's
constexpr double kNoBalance = -1.0;        // of a placement that is not offered unrounded
constexpr double kNoFitCost = 4.0;

double Penalty(double deviation, double reference, double weight) {
  return DeviationWeight(WeightCurve::Linear, deviation, reference, weight);
}

// One way to lay the scanned page on the paper, while its margins are being rounded.
struct Placement {
  double nearMargin;
  double farMargin;
  // Least margins in twips, while the margins themselves are in inches. The strip of paper that
  // the page does not cover has to fit into one of them.
  double nearMinTwips;
  double farMinTwips;
  double cost;
  // The grid for the next rounding. It starts as the input's unit and follows each margin that is
  // rounded, so that a second margin is tried on the grid of the first.
  LengthUnit grid;
  bool nearRounded = false;
  bool farRounded = false;
};

// Collects the options of one fit and keeps the cheapest; of equally cheap ones, the first.
class AxisFit {
 public:
  // With 11 inches of paper (15840 twips) and a page of 15120 twips the excess is 720 twips, or
  // 0.5 inch. Given margins of 1.0 and 1.5 then become shifted margins of 1.5 and 1.0. The shifted
  // margins are computed from m_excessTwips, which therefore has to stay declared before them.
  explicit AxisFit(const AxisFitInput& input)
      : m_in(input),
        m_excessTwips(input.paper * kTwipsPerInch - input.pageTwips),
        m_shiftedNear(input.margins.nearMargin + m_excessTwips / kTwipsPerInch),
        m_shiftedFar(input.margins.farMargin - m_excessTwips / kTwipsPerInch),
        m_extent(input.margins.extent) {}

  AxisMarginOption Run() {
    // The reference counts when its text is at most 0.3 inch longer than the content, not shorter,
    // and still fits on the scanned page. With a reference of 6.5, content of 6.3 qualifies and
    // content of 6.1 does not.
    const bool useReference = m_in.referenceEstimated && m_in.reference >= m_in.content &&
                              m_in.content >= m_in.reference - kTolerance &&
                              m_in.pageTwips >= m_in.reference * kTwipsPerInch;
    if (useReference) ReferencePass();
    // The reference pass makes at least its centred offer, so m_best is empty here just when that
    // pass was skipped. After a reference pass, the plain pass competes with it unless another
    // page shares the text width.
    if (!m_best || !m_in.sameWidth) PlainPass();
    return m_best.value_or(AxisMarginOption{
        kNoFitCost, {m_in.margins.nearMargin, m_in.margins.farMargin, m_in.content, m_in.margins.unit}});
  }

 private:
  // Takes the text to be as long as the reference page's.
  void ReferencePass() {
    m_referencePass = true;
    // The missing length is charged once here and passed on to the centred and kept-margin offers
    // of this pass.
    m_passCost = Penalty(m_in.reference - m_in.content, kTolerance, kExtentWeight);
    OfferCentred(m_passCost + kCentredCost, (m_in.paper - m_extent) / 2, m_in.reference, m_in.margins.unit);
    // From here on, the placements of this pass derive their missing margin from the reference's
    // length instead of the input's extent.
    m_extent = m_in.reference;
    // The negative balance keeps the shifted margins from being offered unrounded. Their rounded
    // placement is still tried and starts at -1 + 2 = 1, against 2 + 2 = 4 for the given margins.
    OfferOffCentre(MarginAlignment::None, kReferenceBalance, kNoBalance);
  }

  void PlainPass() {
    m_referencePass = false;
    // Undoes what the reference pass and its rounding did to the extent.
    m_extent = m_in.content;

    MarginAlignment given = m_in.hint;
    MarginAlignment shifted = m_in.hint;
    // The hint goes in through `given` and `shifted`, and each call may overwrite its own copy, so
    // the two positions of the page can suggest different alignments.
    double givenBalance =
        MarginBalanceCost(m_in.margins.nearMargin, m_in.margins.farMargin, kTolerance, kBalanceWeight, given);
    // A near margin below zero would put the content off the paper. The -1 then ranks below a
    // balance cost of zero or more, so `shifted`, still holding the plain hint, supplies the
    // alignment, and the given margins supply the pass cost.
    double shiftedBalance = m_shiftedNear < 0
                                ? kNoBalance
                                : MarginBalanceCost(m_shiftedNear, m_shiftedFar, kTolerance, kBalanceWeight, shifted);
    const bool givenIsBetter = givenBalance <= shiftedBalance;
    double& worse = givenIsBetter ? shiftedBalance : givenBalance;
    // Writes through the reference, so the worse balance itself is raised to at least 0.1. That
    // makes it pass the test for a positive balance in OfferOffCentre, and the pass cost is never
    // zero. Balances of 0.05 and 0.08 become 0.05 and 0.1.
    m_passCost = worse = std::max(worse, kMinWorseBalance);

    const MarginAlignment alignment = givenIsBetter ? given : shifted;
    if (alignment != MarginAlignment::Centred) {
      OfferOffCentre(alignment, givenBalance, shiftedBalance);
    } else if (m_in.content <= m_in.paper && m_in.content * kTwipsPerInch <= m_in.pageTwips - m_excessTwips) {
      // The second half of the condition makes each centred margin at least as wide as the excess
      // paper. With 11 inches of paper and a page of 10.5, content of up to 10 inches passes,
      // which leaves margins of 0.5.
      OfferCentred(m_passCost + kCentredCost, CentredMargin(m_in.content), m_in.content, m_in.margins.unit);
      OfferCentredOnGrid();
    } else {
      OfferOffCentre(MarginAlignment::None, givenBalance, shiftedBalance);
    }
  }

  // Rounds twice in a chain: first the extent, with the margin following from it, then that
  // margin, with the extent following from it. Each successful step is an offer of its own,
  // charged for how far its extent is from the content.
  void OfferCentredOnGrid() {
    // The last two bounds repeat the condition under which PlainPass centres, so the longer extent
    // still leaves margins as wide as the excess. Content of 6.4 on a fully scanned 8.5 inch sheet
    // may grow to 6.7.
    const double longest =
        std::min({m_in.content + kTolerance, m_in.paper, (m_in.pageTwips - m_excessTwips) / kTwipsPerInch});
    double extent = m_in.content;
    const LengthUnit extentUnit =
        RoundToUnitGrid(extent, m_in.margins.unit, SnapPrecision::Up, {}, longest * kTwipsPerInch);
    double margin = CentredMargin(extent);
    if (extentUnit != LengthUnit::Unknown) OfferCentred(ExtentCost(extent), margin, extent, extentUnit);

    const LengthUnit marginUnit =
        RoundToUnitGrid(margin, extentUnit, SnapPrecision::Down, std::max(0.0, m_excessTwips / 2));
    // Recomputed so that the three lengths still add up to the paper: a margin of 1 on 8.5 inches
    // gives an extent of 6.5.
    extent = m_in.paper - 2 * margin;
    if (marginUnit != LengthUnit::Unknown) OfferCentred(ExtentCost(extent), margin, extent, marginUnit);
  }

  void OfferOffCentre(MarginAlignment alignment, double givenBalance, double shiftedBalance) {
    const AxisMargins& given = m_in.margins;
    // When a kept margin fits, its alignment also labels the unrounded offers below, in place of
    // the one passed in.
    alignment = OfferKeptMargins().value_or(alignment);
    if (givenBalance > 0)
      OfferBoth(givenBalance + kUnroundedCost, given.nearMargin, given.farMargin, given.unit, alignment);
    if (shiftedBalance > 0)
      OfferBoth(shiftedBalance + kUnroundedCost, m_shiftedNear, m_shiftedFar, given.unit, alignment);

    // RoundExtent can make offers before a margin has been rounded, and these report
    // m_roundedUnit. Without this line the first of them would carry the initial Unknown.
    m_roundedUnit = given.unit;
    // With the page against the far edge, the uncovered strip lies on the near side, so the near
    // margin must hold it; in the next line it is the far margin. The shifted placement goes first
    // and so wins a tie.
    OfferRounded({m_shiftedNear, m_shiftedFar, m_excessTwips, 0, shiftedBalance + kUnroundedCost, given.unit});
    OfferRounded({given.nearMargin, given.farMargin, 0, m_excessTwips, givenBalance + kUnroundedCost, given.unit});
  }

  // The reference page's near margin, and this page's own far margin. Returns the alignment of the last one that fits.
  std::optional<MarginAlignment> OfferKeptMargins() {
    if (m_in.reference <= 0) return std::nullopt;
    // The near margin may not push the extent past the end of the paper or of the scanned page.
    // The bound by the paper also keeps the first offer's far margin from going negative, and a
    // negative room rejects both offers.
    const double room = std::min(m_in.paper - m_extent, m_in.pageTwips / kTwipsPerInch - m_extent);
    std::optional<MarginAlignment> offered;
    const auto offer = [&](double nearMargin, double farMargin, MarginAlignment alignment) {
      if (nearMargin < 0 || nearMargin > room) return;
      double cost = Penalty(nearMargin - m_in.margins.nearMargin, kTolerance, kKeptMarginWeight);
      // Each supporting circumstance halves the penalty for moving the near margin. A penalty of
      // 1.6 with all three in its favour drops to 0.2; the pass cost is added afterwards and is
      // not halved.
      for (const bool supported : {m_referencePass, m_in.referenceEstimated, m_in.hint == alignment}) {
        if (supported) cost /= 2;
      }
      Offer({cost + m_passCost, {nearMargin, farMargin, m_extent, m_in.margins.unit}, alignment});
      offered = alignment;
    };
    offer(m_in.preferredNear, m_in.paper - m_extent - m_in.preferredNear, MarginAlignment::NearKept);
    offer(m_in.paper - m_in.margins.farMargin - m_extent, m_in.margins.farMargin, MarginAlignment::FarKept);
    return offered;
  }

  // Two of the three lengths may be round: the extent and one margin, or both margins. The plain pass keeps its extent.
  void OfferRounded(Placement place) {
    // RoundExtent runs in the reference pass alone. If it finds a round extent, one round margin
    // is enough; if not, both margins are tried. In the plain pass the extent is fixed, so
    // rounding one margin settles the other.
    const bool oneMarginOnly = !m_referencePass || RoundExtent(place);
    const auto isDone = [&] {
      return place.nearRounded ? oneMarginOnly || place.farRounded : oneMarginOnly && place.farRounded;
    };

    // The near margin goes first when the hint asks for it or when it is the smaller one. With
    // margins of 0.9 and 1.2, the 0.9 is rounded and the far margin takes what is left.
    if (m_in.hint == MarginAlignment::NearKept || place.farMargin > place.nearMargin) {
      if (const auto moved = RoundNear(place)) OfferNear(place, HintedCost(place, *moved, MarginAlignment::NearKept));
    }
    if (!isDone()) {
      const auto moved = RoundFar(place);
      // With the near margin already round, the far one is not offered by itself; OfferFinished
      // offers the two together.
      if (moved && !place.nearRounded) OfferFar(place, HintedCost(place, *moved, MarginAlignment::FarKept));
    }
    // The far margin may have chosen another grid.
    if (!isDone() && !place.nearRounded) RoundNear(place);
    OfferFinished(place);
  }

  // Offers the final state, after the bonuses of all the roundings have been deducted. The bias of
  // 0.01 lets a hinted placement win against an otherwise equal one.
  void OfferFinished(const Placement& place) {
    const auto biased = [&](bool hinted) { return hinted ? place.cost - kHintBias : place.cost; };
    if (place.nearRounded && place.farRounded) {
      // Two round margins must leave more than the content needs, and an exact fit is refused:
      // margins of 1 and 1 on 8.5 inches leave 6.5, which is not enough for content of 6.5.
      if (m_in.paper - place.nearMargin - place.farMargin <= m_in.content) return;
      OfferBoth(biased(m_in.hint != MarginAlignment::None), place.nearMargin, place.farMargin, m_roundedUnit,
                MarginAlignment::BothRounded);
    } else if (place.nearRounded) {
      OfferNear(place, biased(m_in.hint == MarginAlignment::NearKept));
    } else if (place.farRounded) {
      OfferFar(place, biased(m_in.hint == MarginAlignment::FarKept));
    }
  }

  // Rounds m_extent itself and not a copy, so later placements of the same pass go on from the
  // rounded extent. It may reach at most 0.3 inch beyond the content, and not into the given far
  // margin.
  bool RoundExtent(Placement& place) {
    const double longestTwips =
        std::min((m_in.paper - m_in.margins.farMargin) * kTwipsPerInch, (kTolerance + m_in.content) * kTwipsPerInch);
    place.grid = RoundToUnitGrid(m_extent, m_in.margins.unit, SnapPrecision::Up, {}, longestTwips);
    if (place.grid == LengthUnit::Unknown) return false;

    // Measured from the content and not from the reference's length, so a reference that is
    // already round still loses bonus for being longer than the content.
    const double moved = GrantRoundnessBonus(place, m_extent - m_in.content);
    if (!OfferNear(place, HintedCost(place, moved, MarginAlignment::NearKept))) {
      OfferFar(place, HintedCost(place, moved, MarginAlignment::FarKept));
    }
    return true;
  }

  // These return the penalty for the move, or nothing when no grid line is near.
  std::optional<double> RoundNear(Placement& place) {
    const std::optional<double> moved = RoundMargin(place, place.nearMargin, place.nearMinTwips);
    place.nearRounded = moved.has_value();
    return moved;
  }

  std::optional<double> RoundFar(Placement& place) {
    const std::optional<double> moved = RoundMargin(place, place.farMargin, place.farMinTwips);
    place.farRounded = moved.has_value();
    return moved;
  }

  // Changes the margin and the placement's cost in place. A failed attempt leaves the placement's
  // grid as it was for the other margin, but sets m_roundedUnit to Unknown.
  std::optional<double> RoundMargin(Placement& place, double& margin, double minTwips) {
    const double before = margin;
    m_roundedUnit = RoundToUnitGrid(margin, place.grid, SnapPrecision::MostlyDown, minTwips);
    if (m_roundedUnit == LengthUnit::Unknown) return std::nullopt;
    place.grid = m_roundedUnit;
    return GrantRoundnessBonus(place, margin - before);
  }

  // The further rounding moved a length, the less of the bonus is left. Returns what was lost.
  static double GrantRoundnessBonus(Placement& place, double movement) {
    // If 0.2 of the bonus of 0.5 is lost to the movement, the cost falls by 0.3.
    const double lost = Penalty(movement, kTolerance, kRoundnessBonus);
    place.cost -= kRoundnessBonus - lost;
    return lost;
  }

  // The hinted side gets half of the lost bonus back.
  double HintedCost(const Placement& place, double lostBonus, MarginAlignment side) const {
    // Applies to a single offer; the placement keeps its own cost for the steps that follow. With
    // 0.2 lost, the hinted side is offered 0.1 cheaper.
    return m_in.hint == side ? place.cost - lostBonus / 2 : place.cost;
  }

  double ExtentCost(double extent) const {
    return m_passCost + Penalty(extent - m_in.content, kTolerance, kExtentWeight);
  }
  double CentredMargin(double extent) const { return (m_in.paper - extent) / 2; }

  // The far margin is what the extent and the near margin leave over. It has to exceed its
  // minimum, so a remainder equal to the uncovered strip is refused. RoundExtent uses the result
  // to decide whether to try the far side.
  bool OfferNear(const Placement& place, double cost) {
    const double farMargin = m_in.paper - m_extent - place.nearMargin;
    if (farMargin <= place.farMinTwips / kTwipsPerInch) return false;
    Offer({cost, {place.nearMargin, farMargin, m_extent, m_roundedUnit}, MarginAlignment::NearKept});
    return true;
  }

  void OfferFar(const Placement& place, double cost) {
    const double nearMargin = m_in.paper - m_extent - place.farMargin;
    if (nearMargin <= place.nearMinTwips / kTwipsPerInch) return;
    Offer({cost, {nearMargin, place.farMargin, m_extent, m_roundedUnit}, MarginAlignment::FarKept});
  }

  // Here the extent is the remainder, whatever m_extent says, so the reported extent can differ
  // from the pass's.
  void OfferBoth(double cost, double nearMargin, double farMargin, LengthUnit unit, MarginAlignment alignment) {
    Offer({cost, {nearMargin, farMargin, m_in.paper - nearMargin - farMargin, unit}, alignment});
  }

  void OfferCentred(double cost, double margin, double extent, LengthUnit unit) {
    Offer({cost, {margin, margin, extent, unit}, MarginAlignment::Centred});
  }

  // The strict comparison makes the earlier offer win a tie, so reordering the offers can change
  // the result.
  void Offer(const AxisMarginOption& option) {
    if (!m_best || option.cost < m_best->cost) m_best = option;
  }

  // Held by reference: the input has to outlive this object, as it does in FitAxisMargins, where
  // the object lasts for one expression.
  const AxisFitInput& m_in;
  const double m_excessTwips;  // how much longer the paper is than the page
  const double m_shiftedNear;  // the margins with the page against the paper's far edge
  const double m_shiftedFar;

  // The text length being placed. It starts as the input's extent, becomes the reference's length
  // or the content's in each pass, and may be rounded on the way.
  double m_extent;
  bool m_referencePass = false;
  double m_passCost = 0;
  LengthUnit m_roundedUnit = LengthUnit::Unknown;  // of the latest attempt to round a margin
  std::optional<AxisMarginOption> m_best;
};

}  // namespace

double MarginBalanceCost(double nearMargin, double farMargin, double tolerance, double weight,
                         MarginAlignment& alignment) {
  // Keeps the ratio finite when a margin is zero.
  constexpr double kLeastMargin = 0.00001;
  constexpr double kSimilarHalves = 3.6;  // the ratio is counted in halves: 2 is "equal", 3 is "half as much again"
  constexpr double kUnrelatedHalves = 7;
  constexpr double kRatioSlackDivisor = 25;
  constexpr double kRatioTolerance = 0.2;
  constexpr double kUsualDifference = 0.5;  // inches, as for a binding
  constexpr double kAgreementFactor = 0.8;

  const double ratio = std::max(std::abs(nearMargin), kLeastMargin) / std::max(std::abs(farMargin), kLeastMargin);
  // Always at least 2, because the larger margin is divided by the smaller. Margins of 1.5 and 1.0
  // give 3.
  const double halves = 2 * (ratio < 1 ? 1 / ratio : ratio);
  // The difference and the ratio each get half of the weight, and half of that again while the
  // margins are similar. A weight of 2 gives 0.5 each below 3.6 halves and 1 each from there on.
  const double termWeight = (halves < kSimilarHalves ? weight / 2 : weight) / 2;
  const double difference = std::abs(nearMargin - farMargin);
  const double differenceCost = Penalty(difference, tolerance, termWeight);
  const MarginAlignment smallerSide = farMargin <= nearMargin ? MarginAlignment::FarKept : MarginAlignment::NearKept;
  const MarginAlignment hint = alignment;

  double ratioCost = 0;
  if (halves < kUnrelatedHalves) {
    const double wholeHalves = std::floor(halves);
    const double ratioExcess = (halves - wholeHalves) / 2;
    // The slack grows with the ratio: 0.08 at 2 halves, 0.24 at 6. Margins of 1.05 and 1.0 give
    // 2.1 halves, an excess of 0.05, and count as equal. As the count is rounded down, 2.9 halves
    // are not taken for 3.
    const bool isSimpleRatio = wholeHalves / kRatioSlackDivisor > ratioExcess;
    // Without a simple ratio the difference is charged a second time. From 7 halves on, the ratio
    // adds nothing and the alignment stays as hinted.
    ratioCost = isSimpleRatio ? Penalty(ratioExcess, kRatioTolerance, termWeight) : differenceCost;
    if (isSimpleRatio) alignment = wholeHalves <= 2 ? MarginAlignment::Centred : smallerSide;
  }

  double cost = differenceCost;
  // Centred margins pay for their difference as such; otherwise the cost depends on how far the
  // difference is from half an inch.
  if (alignment != MarginAlignment::Centred) {
    cost = termWeight - DistanceWeight(WeightCurve::Linear, std::abs(difference - kUsualDifference), 1.0, termWeight);
    // With a tolerance of 0.3, margins that differ by more than 0.6 inch suggest that the smaller
    // one was set on purpose.
    if (alignment == MarginAlignment::None && difference > 2 * tolerance) alignment = smallerSide;
  }
  cost += ratioCost;

  // Compares with the alignment as it stands now, so a hint that nothing above replaced counts as
  // confirmed and earns the lower cost.
  const bool agrees = hint == MarginAlignment::None || hint == MarginAlignment::BothRounded || hint == alignment;
  return agrees ? cost * kAgreementFactor : cost;
}

AxisMarginOption FitAxisMargins(const AxisFitInput& input) { return AxisFit(input).Run(); }
