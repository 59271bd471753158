/*
 * Measures how far apart two paragraph formats are and votes on the format that represents a
 * cluster of them. GetDiff first demands the same character style and then adds up the differences
 * of the single attributes, lengths being counted in units taken from the default formatting
 * values. The same code serves clustering within a page and across pages; the two element types
 * differ in which character style link they compare and vote on, and the two clusterers in their
 * merge limit.
 */
#include "DFormat/styles/DFStyleFinderParFormat.h"

#include "DFormat/cluster/AttributeDiffs.h"
#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/cluster/FormatVote.h"
#include "Util/FeatureSettings.h"

namespace {

using namespace attribute_diff;
using Para = DFStyleFinderParFormat;

// Beyond its cap, one attribute alone rules a merge out.
constexpr float kIndentCap = 6;
constexpr float kSpaceCap = 3;
constexpr float kLineSpacingCap = 6;
constexpr float kBulletsCap = 4;
constexpr float kPaginationCap = 4;
constexpr float kDropCapCap = 4;
constexpr float kTabsCap = 4;

// These three alignment differences all lie above both merge limits, 3 on a page and 4 across
// pages. For tab stops they are scaled down by kUnsetAlignmentDiff.
constexpr float kUnsetAlignmentDiff = 20;
constexpr float kOtherAlignmentDiff = 10;
constexpr float kCentredJustifiedDiff = 5;
constexpr float kBulletStep = 2;
constexpr float kOtherLeaderDiff = 1;
constexpr int32_t kSingleLineSpacing = 360;  // twips

// How many of the host's units make one unit of difference.
constexpr float kUnitsPerLengthDiff = 4;
constexpr float kUnitsPerLineSpacingDiff = 2;

// Both clusterers use this share; only the upper limit differs, so styles from different pages may
// lie a little further apart.
constexpr float kShareOfLargestDistance = 0.5;
constexpr float kMaxMergeDistanceOnPage = 3;
constexpr float kMaxMergeDistanceAcrossPages = 4;

float IndentUnit() { return kUnitsPerLengthDiff * static_cast<float>(DefaultFormattingValues().indentUnit); }
float SpaceUnit() { return kUnitsPerLengthDiff * static_cast<float>(DefaultFormattingValues().spaceUnit); }

// Not 0 even for equal alignments.
float GetAlignmentFactor(_LE_ALIGNMENT a, _LE_ALIGNMENT b) {
  // Sorting the pair makes the result independent of the argument order. The tests below therefore
  // name the lower enum value first.
  const auto [low, high] = std::minmax(a, b);
  // A value outside the range from left to decimal on either side counts as unset.
  if (low < L_ALIGN_LEFT || low > L_ALIGN_DECIMAL) return kUnsetAlignmentDiff;
  if (low == L_ALIGN_LEFT && high == L_ALIGN_RIGHT) return kNoMergeDistance;
  return low == L_ALIGN_CENTERED && high == L_ALIGN_JUSTIFIED ? kCentredJustifiedDiff : kOtherAlignmentDiff;
}

float GetAlignmentDiff(const Para& a, const Para& b) {
  // Has to come before GetAlignmentFactor, which returns 10 even for two equal alignments.
  if (Agree(a, b, L_PF_ALIGNMENT, &Para::alignment, L_ALIGN_NOSET)) return 0;
  if (a.Has(L_PF_ALIGNMENT) != b.Has(L_PF_ALIGNMENT)) return kUnsetAlignmentDiff;
  return GetAlignmentFactor(a.alignment, b.alignment);
}

float GetFirstLineIndentDiff(const Para& a, const Para& b) {
  return LengthDiff(a, b, L_PF_FIRSTLINEINDENT, &Para::firstLineIndent, IndentUnit(), kIndentCap);
}

float GetLeftIndentDiff(const Para& a, const Para& b) {
  const float diff = LengthDiff(a, b, L_PF_LEFTINDENT, &Para::leftIndent, IndentUnit(), kIndentCap);
  // An indent that only the first paragraph sets counts at least 6, above both merge limits,
  // however short it is.
  return a.Has(L_PF_LEFTINDENT) && !b.Has(L_PF_LEFTINDENT) ? std::max(diff, kIndentCap) : diff;
}

float GetRightIndentDiff(const Para& a, const Para& b) {
  return LengthDiff(a, b, L_PF_RIGHTINDENT, &Para::rightIndent, IndentUnit(), kIndentCap);
}

float GetSpaceBeforeDiff(const Para& a, const Para& b) {
  return LengthDiff(a, b, L_PF_SPACEBEFORE, &Para::spaceBefore, SpaceUnit(), kSpaceCap);
}

float GetSpaceAfterDiff(const Para& a, const Para& b) {
  return LengthDiff(a, b, L_PF_SPACEAFTER, &Para::spaceAfter, SpaceUnit(), kSpaceCap);
}

float GetLineSpacingDiff(const Para& a, const Para& b) {
  // One side unset counts 3, both unset count 0; only two set values are measured against each
  // other.
  if (a.Has(L_PF_LINESPACING) != b.Has(L_PF_LINESPACING)) return kLineSpacingCap / 2;
  if (!a.Has(L_PF_LINESPACING)) return 0;
  const float gap = Gap(EffectiveLineSpacing(a.lineSpacing, kSingleLineSpacing),
                        EffectiveLineSpacing(b.lineSpacing, kSingleLineSpacing));
  // With a line spacing unit of 20, a gap of 60 gives 60 / 40 = 1.5.
  const float unit = kUnitsPerLineSpacingDiff * static_cast<float>(DefaultFormattingValues().lineSpacingUnit);
  return Capped(gap / unit, kLineSpacingCap);
}

float BulletTypeDiff(_LE_BULLETTYPE a, _LE_BULLETTYPE b) {
  if (a == L_BULT_KATAKANA || a == L_BULT_ASIANNUMBER) return kBulletStep;
  if (a == b) return 0;
  // Types that differ only in case count 1 instead of 2. The match relies on the small variant
  // having the lower enum value.
  const auto [small, capital] = std::minmax(a, b);
  const bool differInCase = (small == L_BULT_SMALLROMAN && capital == L_BULT_CAPROMAN) ||
                            (small == L_BULT_SMALLLETTER && capital == L_BULT_CAPLETTER);
  return differInCase ? kBulletStep / 2 : kBulletStep;
}

float GetBulletsDiff(const Para& a, const Para& b) {
  const auto isListItem = [](const Para& para) { return para.Has(L_PF_BULLETS) && para.bullets.type != L_BULT_NONE; };
  // A bullet type of none counts like an unset field here, so two paragraphs outside lists agree
  // whichever way they say so.
  if (!isListItem(a) && !isListItem(b)) return 0;
  if (a.Has(L_PF_BULLETS) != b.Has(L_PF_BULLETS)) return kBulletStep;
  // Small against capital letters, one level apart, gives 1 + 1 = 2; a different space or restart
  // adds 2 each.
  float diff = BulletTypeDiff(a.bullets.type, b.bullets.type) + Gap(a.bullets.bulletsLevel, b.bullets.bulletsLevel);
  if (a.bullets.space != b.bullets.space) diff += kBulletStep;
  if (a.bullets.restart != b.bullets.restart) diff += kBulletStep;
  return Capped(diff, kBulletsCap);
}

float GetPaginationDiff(const Para& a, const Para& b) { return PaginationDiff(a, b, kPaginationCap); }
float GetDropCapDiff(const Para& a, const Para& b) { return DropCapDiff(a, b, IndentUnit(), kDropCapCap); }

// Beyond its last stop a list stays where it is.
int32_t TabPosition(std::span<const _LS_TAB> tabs, size_t index) {
  // The check for an empty list also keeps size() - 1 from wrapping around.
  return tabs.empty() ? 0 : tabs[std::min(index, tabs.size() - 1)].position;
}

float GetTabsDiff(const Para& a, const Para& b) {
  const std::span<const _LS_TAB> tabsA = a.Tabs();
  const std::span<const _LS_TAB> tabsB = b.Tabs();
  float sum = 0;
  // Runs over the longer list, so its extra stops are measured against the last stop of the
  // shorter one, or against 0 if that has none. Stops at 720 and 1440 against one at 720 add a gap
  // of 720 for the second.
  for (size_t i = 0; i < std::max(tabsA.size(), tabsB.size()); ++i) {
    float diff = Gap(TabPosition(tabsA, i), TabPosition(tabsB, i)) / IndentUnit();
    if (i < tabsA.size() && i < tabsB.size()) {
      // Only a pair of real stops has alignments to compare. Two left stops add 10 / 20 = 0.5, a
      // centred and a justified one 5 / 20 = 0.25.
      diff += GetAlignmentFactor(tabsA[i].alignment, tabsB[i].alignment) / kUnsetAlignmentDiff;
      if (tabsA[i].leadingChar != tabsB[i].leadingChar) diff += kOtherLeaderDiff;
    }
    sum += diff;
  }
  return Capped(sum, kTabsCap);
}

// The member pointer selects the character style link that is voted on, so both element types
// share this code. Only the format, the weight and that link of the representative are written.
template <class Element, class CharStyle>
void VoteWithLink(const CCluster<Element>& cluster, Element& representative, CharStyle* Element::*link) {
  const ParaQuanta quanta = ParaQuanta::FromDefaults();
  ParaFormatVote format;
  LinkVote<CharStyle> charStyle;
  for (const Element* member : cluster) {
    format.Add(*member, member->weight, quanta);
    charStyle.Add(member->*link, member->weight);
  }
  static_cast<NupaParaFormat&>(representative) = format.Result();
  representative.weight = format.TotalWeight();
  representative.*link = charStyle.Winner();
}

}  // namespace

float DFStyleFinderParFormat::GetDiff(const Para& other) const {
  // Compares addresses, not contents: elements with equal character formats merge only if they
  // point to the same object.
  if (charStyle != other.charStyle) return kNoMergeDistance;
  return SumUntilNoMerge(
      *this, other,
      {GetAlignmentDiff, GetFirstLineIndentDiff, GetLeftIndentDiff, GetRightIndentDiff, GetSpaceBeforeDiff,
       GetSpaceAfterDiff, GetLineSpacingDiff, GetBulletsDiff, GetPaginationDiff, GetDropCapDiff, GetTabsDiff});
}

float DFStyleConsParFormat::GetDiff(const DFStyleConsParFormat& other) const {
  // The base class compares its own charStyle as well, so both links have to match.
  return consCharStyle == other.consCharStyle ? Para::GetDiff(other) : kNoMergeDistance;
}

void DFStyleFinderParFormat::MakeRepresentative(const CCluster<Para>& cluster, Para& representative) {
  VoteWithLink(cluster, representative, &Para::charStyle);
}

void DFStyleConsParFormat::MakeRepresentative(const CCluster<DFStyleConsParFormat>& cluster,
                                              DFStyleConsParFormat& representative) {
  // The charStyle of the base class is not voted on and stays as the representative has it.
  VoteWithLink(cluster, representative, &DFStyleConsParFormat::consCharStyle);
}

double DFParaFindClusterer::CalcMaxDist(std::optional<float> largestDiff) const {
  return ShareOfLargestDiff(largestDiff, kShareOfLargestDistance, kMaxMergeDistanceOnPage);
}

double DFConsClusterer::CalcMaxDist(std::optional<float> largestDiff) const {
  return ShareOfLargestDiff(largestDiff, kShareOfLargestDistance, kMaxMergeDistanceAcrossPages);
}
