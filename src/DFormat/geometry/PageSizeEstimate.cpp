/*
 * Estimates paper size and margins for one page and adds them to a hint list. The Estimator
 * measures the page's content, then considers the page's own size and, if there is one, the ideal
 * size of the nearest comparable page. For each candidate, MakeHint compares it with the other
 * pages, fits the margins across and down, and turns the results into a confidence. The search for
 * the nearest page has to come before the hints, since it also sets the reference text used by the
 * fits. Text extents and the same-width flag carry over from one candidate to the next, so the
 * order of candidates matters.
 */
#include "DFormat/geometry/PageSizeEstimate.h"

#include <cmath>
#include <limits>

#include "DFormat/geometry/AxisEstimate.h"
#include "DFormat/geometry/PagePositionRecord.h"
#include "DFormat/geometry/PaperSizes.h"
#include "Nupa/geometry/Units.h"

namespace {

// Pages in either state have a size and margins worth comparing with.
constexpr uint32_t kComparableStates = L_PS_PAGE_FORMATTED | L_PS_FORMATTED;
constexpr int32_t kUnknownLength = -1;

// On a page that is clearly no square, a misfit along its short side weighs more.
constexpr double kOblongRatio = 1.15;                 // width to height, or height to width
constexpr double kUprightRatio = 0.8695652173913044;  // width to height: 1 / kOblongRatio
constexpr double kOblongWeight = 1.5;

// Choosing the reference page.
constexpr int32_t kSizeSlackDivisor = 5;  // it may be larger by this part of the page
// A misfit in width weighs five times as much as one in height.
constexpr double kWidthMisfitCost = 144000;
constexpr double kHeightMisfitCost = 28800;
constexpr double kTooSmallFactor = 4;  // when its text is smaller than this page's content
constexpr double kMaxReferenceGrowth = 1.1;
constexpr double kReferenceTolerance = 0.3;  // inches
constexpr double kPreferredMarginSlack = 0.25;

// Scoring a candidate.
constexpr double kCustomSizeFactor = 3;
constexpr double kNeighbourSizeFactor = 1;
constexpr double kMinPenaltyDivisor = 5;  // of the page's area
constexpr double kNeighbourPenaltyFactor = 3;
constexpr double kSizeWeight = 7;
constexpr double kSimilarityWeight = 3.2;
constexpr double kStillnessWeight = 2;
constexpr int32_t kWidthToleranceDivisor = 10;
constexpr double kSameWidthSimilarity = 0.98;
constexpr double kSameSizeDivisor = 10000;  // of the page's area
constexpr double kSamePaperBonus = 1.5;
constexpr double kUnfittedAxisScore = 1;
constexpr double kBaseFullScore = 17;
constexpr double kAxisFullScore = 3;

double Inches(double twips) { return twips / kTwipsPerInch; }

// The shape is judged by this quotient: a product rounds otherwise at exactly 23 to 20.
double AspectRatio(_LS_SIZE size) { return static_cast<double>(size.width) / size.height; }

// An area. Growing one side and shrinking the other counts more than growing both. In doubles: the products of two
// sides overflow 32 bits on a poster.
double SizeDistance(_LS_SIZE a, _LS_SIZE b) {
  // For a 10 by 20 page, a size of 11 by 21 gives 20 + 10 = 30. A size of 9 by 21 has the same two
  // amounts with opposite signs, and gives 30 * (1 + 2 * 10 / 20) = 60. Both products use the
  // sides of `a`, so swapping the arguments can change the result.
  const double across = (static_cast<double>(a.width) - b.width) * a.height;
  const double down = (static_cast<double>(a.height) - b.height) * a.width;
  const double smaller = std::min(std::abs(across), std::abs(down));
  const double larger = std::max(std::abs(across), std::abs(down));
  // The division happens only when the signs differ. One of the two is then negative, so `larger`
  // is not zero, and equal sizes give 0 without dividing.
  return (smaller + larger) * ((across < 0) != (down < 0) ? 1 + 2 * smaller / larger : 1);
}

// The text of the reference page along one axis.
struct AxisReference {
  void Offer(double textLength, int32_t nearTwips, int32_t farTwips) {
    // The length starts as the page's own content and grows by less than a tenth at a time: from
    // 6.0, a text of 6.5 is accepted and one of 6.7 is not. Several offers can add up to more. A
    // length of 0 never grows, since the quotient is then infinite.
    const bool slightlyLonger = textLength > length && textLength / length < kMaxReferenceGrowth;
    if (slightlyLonger) length = textLength;
    // The first offer supplies the margins even when its length is refused; later ones replace
    // them together with the length.
    if (slightlyLonger || (nearMargin == 0 && farMargin == 0)) {
      nearMargin = nearTwips;
      farMargin = farTwips;
    }
  }

  double length = 0;  // inches
  int32_t nearMargin = 0;
  int32_t farMargin = 0;
};

struct Reference {
  AxisReference horizontal;
  AxisReference vertical;
  bool estimated = false;
};

struct PageSizeCandidate {
  _LS_SIZE size;
  double sizeFactor;
  // An area, set against the page's own area in Confidence. The factor above multiplies the size
  // distances in CompareWithOthers.
  double sizePenalty;
  const CPageInfo* source;  // null for the page's own size
};

// One axis of a candidate, in twips.
struct Axis {
  // The candidate's length, while the next field is that of the scanned page. The content is
  // measured on the scanned page.
  int32_t paper;
  int32_t page;
  int32_t contentNear;
  int32_t contentFar;
};

struct Similarity {
  double average = 0;
  bool sameWidth = false;
};

class Estimator {
 public:
  Estimator(CPageInfo& page, std::span<CPageInfo* const> pages, bool sameWidth)
      : m_page(page),
        m_size(page.m_pagesize),
        m_area(static_cast<double>(m_size.width) * m_size.height),
        m_landscape(AspectRatio(m_size) > kOblongRatio),
        m_portrait(AspectRatio(m_size) < kUprightRatio),
        m_sameWidth(sameWidth) {
    for (const CPageInfo* other : pages) {
      // Leaves out the page itself, which would otherwise confirm its own size.
      if (other->m_pageheaderId != page.m_pageheaderId) m_others.push_back(other);
    }
    PagePositionRecord record;
    CalcPageContentShape(page, record);
    m_hasContent = IsBoxPresent(record.Extent());
    if (m_hasContent) m_content = record.Extent();
    ResetExtents(m_content);
  }

  unsigned AddHints(CHintList& hints) {
    // The least penalty, a fifth of the page's area, applies to both candidates, so not even a
    // neighbour of exactly the same size gets the full size score.
    const double minPenalty = m_area / kMinPenaltyDivisor;
    std::vector<PageSizeCandidate> candidates{{m_size, kCustomSizeFactor, minPenalty, nullptr}};
    // Has to run before the loop below, as it sets m_reference, which each fit reads.
    if (const CPageInfo* nearest = FindNearestPage()) {
      const double penalty = kNeighbourPenaltyFactor * SizeDistance(m_size, nearest->m_idealpagesize);
      // The penalty is kept between a fifth of the area and the whole. In parts of an area of 100,
      // a distance of 5 gives 15 and is raised to 20, 30 gives 90, and 40 gives 120 and is cut to
      // 100.
      candidates.push_back(
          {nearest->m_idealpagesize, kNeighbourSizeFactor, std::min(m_area, std::max(minPenalty, penalty)), nearest});
    }
    for (const PageSizeCandidate& candidate : candidates) AddPageSizeMarginHint(hints, MakeHint(candidate));
    return static_cast<unsigned>(candidates.size());
  }

 private:
  double ShapeWeight() const { return m_landscape || m_portrait ? kOblongWeight : 1; }

  void ResetExtents(const tagRECT& content) {
    m_horizontalExtent = Inches(Width(content));
    m_verticalExtent = Inches(Height(content));
  }

  bool IsComparable(const CPageInfo& other) const {
    const _LS_MARGIN& margin = m_page.m_margin;
    // The other page may be larger by half of both margins together or by a fifth of this page,
    // whichever is more. A width of 12240 with margins of 1800 each allows 2448 more. There is no
    // limit on how much smaller it may be.
    const int32_t slackX = std::max((margin.left + margin.right) / 2, m_size.width / kSizeSlackDivisor);
    const int32_t slackY = std::max((margin.top + margin.bottom) / 2, m_size.height / kSizeSlackDivisor);
    return other.HasState(kComparableStates) && other.m_pagesize.width <= m_size.width + slackX &&
           other.m_pagesize.height <= m_size.height + slackY && other.m_idealpagesize.width != kUnknownLength &&
           other.m_idealpagesize.height != kUnknownLength;
  }

  double MisfitCost(double textWidth, double textHeight) const {
    const double width = Inches(Width(m_content));
    const double height = Inches(Height(m_content));
    // Both misfits are scaled by the content's height. For content 6 wide and 9 high on an upright
    // page, a text width of 6.5 gives 9 * 0.5 * 1.5 = 6.75, and one of 5.5 four times that, 27.
    // Without content the height is 0, and so is the cost.
    const auto misfit = [&](double text, double content, bool shortSide) {
      return std::abs(height * (text - content)) * (text < content ? kTooSmallFactor : 1) *
             (shortSide ? kOblongWeight : 1);
    };
    return kWidthMisfitCost * misfit(textWidth, width, m_portrait) +
           kHeightMisfitCost * misfit(textHeight, height, m_landscape);
  }

  // The last page whose paper is closest to this page's size. Sets the reference from the pages met on the way.
  const CPageInfo* FindNearestPage() {
    const double width = Inches(Width(m_content));
    const double height = Inches(Height(m_content));
    Reference reference{{width}, {height}};
    const CPageInfo* nearest = nullptr;
    // A page whose paper is further off than this page's whole area is not considered.
    double bestDistance = m_area;
    double bestCost = std::numeric_limits<int32_t>::max();
    for (const CPageInfo* other : m_others) {
      const double distance = SizeDistance(m_size, other->m_idealpagesize);
      // An equal distance passes, which is why the last of equally close pages is returned.
      if (!IsComparable(*other) || distance > bestDistance) continue;
      nearest = other;
      bestDistance = distance;

      const _LS_MARGIN& margin = other->m_margin;
      const double textWidth = Inches(other->m_pagesize.width - margin.left - margin.right);
      const double textHeight = Inches(other->m_pagesize.height - margin.top - margin.bottom);
      const double cost = MisfitCost(textWidth, textHeight);
      // The page still counts as the nearest, but it does not change the reference unless its text
      // also fits better than that of the pages before it.
      if (cost >= bestCost) continue;
      bestCost = cost;
      reference.horizontal.Offer(textWidth, margin.left, margin.right);
      reference.vertical.Offer(textHeight, margin.top, margin.bottom);
      reference.estimated = other->HasState(L_PS_MARGINS);
    }

    const double growth = (reference.vertical.length - height) + (reference.horizontal.length - width);
    // The reference is kept only if its text is not much longer than the content, both axes taken
    // together: less than 0.75 inch on an oblong page, 0.6 otherwise. If not, m_reference keeps
    // its zero lengths, which stand for having no reference.
    if (nearest && growth < kReferenceTolerance * (ShapeWeight() + 1)) m_reference = reference;
    return nearest;
  }

  // How well the other pages bear the candidate out, by their text width and their paper.
  Similarity CompareWithOthers(const PageSizeCandidate& candidate) const {
    const int64_t width = Width(m_content);
    const double sameSize = m_area / kSameSizeDivisor;
    Similarity similarity;
    for (const CPageInfo* other : m_others) {
      const int64_t otherWidth = int64_t{other->m_textRect.right} - other->m_textRect.left;
      const double alike = std::sqrt(
          DistanceWeight(WeightCurve::Linear, std::abs(width - otherWidth), width / kWidthToleranceDivisor, 1));
      const double paperDistance = SizeDistance(candidate.size, other->m_idealpagesize) * candidate.sizeFactor;
      // The other page was scanned at practically the same size. The candidate's factor multiplies
      // the distance, so the page's own size, with a factor of 3, is held to a stricter limit.
      const bool sameSheet = other->HasState(kComparableStates) &&
                             SizeDistance(m_size, other->m_pagesize) * candidate.sizeFactor < sameSize;
      const bool samePaper = sameSheet && paperDistance < sameSize;

      // A page of the same scanned size whose paper differs from the candidate speaks against it
      // and adds nothing. One that agrees gets 1.5 on top of its likeness in width.
      const double weight = samePaper ? alike + kSamePaperBonus : sameSheet ? 0 : alike;
      similarity.average += weight * DistanceWeight(WeightCurve::Hyperbolic, paperDistance, m_area, kSimilarityWeight);
      similarity.sameWidth |= samePaper || alike > kSameWidthSimilarity;
    }
    // Divides by the number of all other pages, so those that contributed nothing pull the average
    // down.
    if (!m_others.empty()) similarity.average /= m_others.size();
    return similarity;
  }

  // For a page without content: the text area of the candidate's source page if it has one,
  // otherwise the area inside the default margins for that size.
  static tagRECT StandInContent(const PageSizeCandidate& candidate) {
    if (candidate.source && IsBoxPresent(candidate.source->m_textRect)) return candidate.source->m_textRect;
    const _LS_MARGIN margin = DefaultMarginsForSize(candidate.size);
    return {margin.left, margin.top, candidate.size.width - margin.right, candidate.size.height - margin.bottom};
  }

  static bool LeavesMargins(const Axis& axis) {
    // A sheet of no length has no room for margins, though the stand-in text of an empty one fits "inside" it.
    return axis.page > 0 && axis.contentFar - axis.contentNear < axis.page;
  }

  // `extent` and `unit` carry over from one fit to the next.
  AxisEstimate FitAxis(const Axis& axis, const AxisReference& reference, MarginAlignment hint, double& extent,
                       LengthUnit& unit) const {
    // An axis whose content fills the page is not fitted. `extent` and `unit` keep their values,
    // and the result is a fixed score with centred alignment.
    if (!LeavesMargins(axis)) return {{kUnfittedAxisScore, {}, MarginAlignment::Centred}};
    // Decides whether the reference page's near margin is proposed to the fit. If not, the
    // content's own near position takes its place.
    const bool referenceFits =
        reference.nearMargin != 0 &&
        Inches(axis.paper + reference.farMargin - reference.nearMargin) >= reference.length - kPreferredMarginSlack;
    const AxisEstimate estimate = EstimateAxisMargins({
        .paper = Inches(axis.paper),
        .pageTwips = static_cast<double>(axis.page),
        .content = Inches(axis.contentFar - axis.contentNear),
        .margins = {Inches(axis.contentNear), Inches(axis.paper - axis.contentFar), extent, unit},
        .reference = reference.length,
        .preferredNear = Inches(referenceFits ? reference.nearMargin : axis.contentNear),
        .referenceEstimated = m_reference.estimated,
        .sameWidth = m_sameWidth,
        .hint = hint,
    });
    // Stored for the next fit: the extent for the next candidate on the same axis, the unit for
    // the other axis of the same hint.
    extent = estimate.fit.margins.extent;
    unit = estimate.fit.margins.unit;
    return estimate;
  }

  double Confidence(const PageSizeCandidate& candidate, double similarity, const AxisEstimate& across,
                    const AxisEstimate& down) const {
    const double sizeScore = DistanceWeight(WeightCurve::Hyperbolic, candidate.sizePenalty, m_area, kSizeWeight);
    // An undiminished size score settles the matter, and the other scores are not consulted.
    if (sizeScore == kSizeWeight) return 1;
    const int32_t room = std::min(down.nearMargin, down.farMargin) + std::min(across.nearMargin, across.farMargin);
    const double stillness =
        DistanceWeight(WeightCurve::Linear, std::abs(across.displacement + down.displacement), room, kStillnessWeight);
    const double total = stillness + similarity + sizeScore + across.fit.cost + down.fit.cost;
    // 3 * 2.5 + 17 = 24.5 for an oblong page and 23 for a nearly square one. The confidence
    // depends on how far the total falls short of it: a total of 20 out of 23 is a distance of 3.
    const double fullScore = kAxisFullScore * (ShapeWeight() + 1) + kBaseFullScore;
    return DistanceWeight(WeightCurve::Logarithmic, fullScore - total, fullScore, 1);
  }

  CPageSizeMarginHint MakeHint(const PageSizeCandidate& candidate) {
    const Similarity similarity = CompareWithOthers(candidate);
    const tagRECT content = m_hasContent ? m_content : StandInContent(candidate);
    if (!m_hasContent) ResetExtents(content);
    const Axis horizontal{candidate.size.width, m_size.width, content.left, content.right};
    const Axis vertical{candidate.size.height, m_size.height, content.top, content.bottom};
    // Both fits below read this flag. If the content is too wide to be fitted, the caller's or the
    // previous candidate's value stays.
    if (LeavesMargins(horizontal)) m_sameWidth = similarity.sameWidth;

    CPageSizeMarginHint hint;
    // Goes before the vertical fit because hint.m_unit passes from one to the other: the unit
    // found across is where the fit down starts.
    const AxisEstimate across =
        FitAxis(horizontal, m_reference.horizontal, m_page.m_alignment, m_horizontalExtent, hint.m_unit);
    // The page's alignment hint concerns the horizontal margins, so none is given here, and the
    // alignment this fit finds is not reported.
    const AxisEstimate down =
        FitAxis(vertical, m_reference.vertical, MarginAlignment::None, m_verticalExtent, hint.m_unit);
    hint.m_margin = {
        .top = down.nearMargin, .bottom = down.farMargin, .right = across.farMargin, .left = across.nearMargin};
    hint.m_pageSize = candidate.size;
    hint.m_alignment = across.fit.alignment;
    hint.m_confidence = Confidence(candidate, similarity.average, across, down);
    return hint;
  }

  const CPageInfo& m_page;
  const _LS_SIZE m_size;
  const double m_area;
  const bool m_landscape;
  const bool m_portrait;
  // Points at the caller's pages, which have to outlive the estimator.
  std::vector<const CPageInfo*> m_others;
  bool m_hasContent = false;
  tagRECT m_content;  // with header and footer; all zero when there is none
  Reference m_reference;

  // As the last fit left them.
  bool m_sameWidth;
  double m_horizontalExtent = 0;
  double m_verticalExtent = 0;
};

}  // namespace

// Returns how many hints were added: 1 for the page's own size, 2 when a comparable page was found
// as well.
unsigned ComputePageSizeMarginHint(CPageInfo& page, std::span<CPageInfo* const> pages, CHintList& hints,
                                   bool sameWidth) {
  return Estimator(page, pages, sameWidth).AddHints(hints);
}
