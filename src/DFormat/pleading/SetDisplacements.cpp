// Lines the pages of each cluster up with its best page, and finds the numbers that were misread on that page.
#include <cmath>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/pleading/CPleadingNumbers.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Paragraph.h"

namespace {

constexpr std::size_t kMinSpacesForVariation = 5;
constexpr float kVariationPenalty = 0.1F;
constexpr float kUnknownVariationPenalty = 1;
constexpr int32_t kTolerancePercent = 80;  // of the distance from one number to the next
constexpr uint32_t kMinVariantCount = 2;
constexpr uint32_t kMinVariantPercent = 61;  // of the cluster's pages

constexpr DFFailureTexts kFailures{"Dorvu Error - Unable to set displacement for Pleading Numbers",
                                   "Internal Error - Unable to set displacement for Pleading Numbers"};

// The deviation of the spaces before the paragraphs, over their mean; none for too few of them.
std::optional<float> SpaceBeforeVariation(const NumberParas& paras) {
  std::vector<float> spaces;
  for (const DFParaInfo* para : paras) {
    _LS_PARAGRAPHFORMAT format;
    // A paragraph whose format cannot be read is left out instead of ending the whole cluster.
    if (L_LPGetParFormat(para->id, &format, L_FALSE) == RECERR::Ok && (format.set & L_PF_SPACEBEFORE)) {
      spaces.push_back(static_cast<float>(format.spaceBefore));
    }
  }
  if (spaces.size() < kMinSpacesForVariation) return std::nullopt;

  const auto count = static_cast<float>(spaces.size());
  float sum = 0;
  for (const float space : spaces) sum += space;
  const float mean = sum / count;
  float squares = 0;
  for (const float space : spaces) squares += (space - mean) * (space - mean);
  // Spaces of 10, 10, 10, 10 and 20 have a mean of 12 and a deviation of 4, which gives 0.33.
  return std::sqrt(squares / count) / mean;
}

// The one whose numbers count up best and are spaced most evenly.
const CPleadingNumPgInfo* SelectBestPage(const CCluster<CPleadingNumPgInfo>& cluster) {
  const CPleadingNumPgInfo* best = nullptr;
  // A page without consecutive numbers and with unknown variation scores exactly this and is not
  // chosen, so a cluster of such pages has no best page. Among equal scores the first member wins.
  float bestScore = -kUnknownVariationPenalty;
  for (const CPleadingNumPgInfo* member : cluster) {
    const std::optional<float> variation = SpaceBeforeVariation(member->paras);
    const float penalty = variation ? *variation * kVariationPenalty : kUnknownVariationPenalty;
    const float score = static_cast<float>(CountConsecutiveNumbers(member->paras)) - penalty;
    if (score > bestScore) {
      best = member;
      bestScore = score;
    }
  }
  return best;
}

// The last of the lower half.
int32_t TypicalOffset(std::vector<int32_t> offsets) {
  if (offsets.empty()) return 0;
  std::ranges::sort(offsets);
  // An offset that really occurred, not a mean, so a few wrong pairs do little harm: -40, 3, 4, 4,
  // 90 gives 3. For a single offset half the size is 0, and without the `max` the index would wrap
  // around.
  return offsets[std::max<std::size_t>(offsets.size() / 2, 1) - 1];
}

int32_t NumberPitch(const NumberParas& paras) {
  std::vector<int32_t> steps;
  int32_t previousTop = 0;
  for (const DFParaInfo* para : paras) {
    // Measured from top to top, unlike `spacing`, which leaves out the height of the number. Fewer
    // than two paragraphs give 0, which turns off the height test in CollectTextVariants.
    if (previousTop != 0) steps.push_back(para->physicalRect.top - previousTop);
    previousTop = para->physicalRect.top;
  }
  return MostFrequent(steps);
}

NumberColumn ColumnOf(const CDocFormatter& formatter, const CPleadingNumPgInfo& info) {
  // The column refers to the paragraphs of `info` but holds a copy of the displacement, so it has
  // to be built anew once `m_delta` has changed.
  return {info.paras, formatter.m_pageMap.at(info.pageId).m_delta};
}

}  // namespace

void CPleadingNumbers::SetDisplacements() {
  // There are no clusters before Compute has run.
  if (!m_clusterer) return;
  for (int32_t index = 0; index < std::ssize(m_clusterer->m_clusters); ++index) SetDisplacement(index);
}

bool CPleadingNumbers::SetDisplacement(int32_t clusterIndex) {
  bool done = false;
  kPleadingReporter.Guard(kFailures, [&] {
    const Cluster& cluster = m_clusterer->m_clusters[clusterIndex];
    const CPleadingNumPgInfo* best = SelectBestPage(cluster);
    if (!best) return;
    // Entered before the steps that may fail, so CopyClusterDocHeader can use the page even if
    // they do.
    m_bestPages[clusterIndex] = best;
    // The best page is a member too and is sorted with the rest. Everything below relies on this
    // order.
    for (CPleadingNumPgInfo* member : cluster) member->paras = SortNumberParas(std::move(member->paras));
    // Has to come before the search for variants, which compares heights using the new
    // displacements.
    DisplacePages(cluster, *best);
    m_textVariants[clusterIndex] = FindTextVariants(cluster, *best);
    done = true;
  });
  return done;
}

void CPleadingNumbers::DisplacePages(const Cluster& cluster, const CPleadingNumPgInfo& best) {
  for (const CPleadingNumPgInfo* member : cluster) {
    CPageInfo& page = m_formatter.m_pageMap.at(member->pageId);
    // The best page is the reference and keeps its displacement, but that is still written to the
    // store below.
    if (member != &best) {
      const NumberOffsets offsets = CollectOffsets(ColumnOf(m_formatter, *member), ColumnOf(m_formatter, best));
      page.m_delta.x += TypicalOffset(offsets.dx);
      page.m_delta.y += TypicalOffset(offsets.dy);
    }
    kPleadingReporter.Check(L_LPGSetDisplacement(page.m_logicalPage, page.m_delta.x, page.m_delta.y),
                            "L_LPGSetDisplacement(cpgi.m_logicalPage, cpgi.m_delta.x, cpgi.m_delta.y)");
  }
}

TextVariants CPleadingNumbers::FindTextVariants(const Cluster& cluster, const CPleadingNumPgInfo& best) const {
  // Less than one step, so that numbers on neighbouring lines are not taken for each other: a
  // pitch of 300 allows 240.
  const int32_t tolerance = NumberPitch(best.paras) * kTolerancePercent / 100;
  TextVariantCounts counts;
  for (const CPleadingNumPgInfo* member : cluster) {
    if (member == &best) continue;
    CollectTextVariants(ColumnOf(m_formatter, *member), ColumnOf(m_formatter, best), tolerance, counts);
  }

  TextVariants variants;
  for (const auto& [localId, texts] : counts) {
    // `texts` is never empty, as an entry is created together with its first count. Among equal
    // counts the text that sorts first wins.
    const TextVariant& commonest =
        std::ranges::max_element(texts, {}, [](const auto& text) { return text.second.count; })->second;
    // The best page counts in the size although it casts no vote. In a cluster of 3 pages 2 votes
    // make 66 percent and suffice; in one of 5, 3 votes make 60 and do not. Two pages can never
    // outvote each other, since at least 2 votes are needed.
    if (commonest.count >= kMinVariantCount && commonest.count * 100 / cluster.size() >= kMinVariantPercent) {
      variants[localId] = commonest;
    }
  }
  return variants;
}
