/*
 * Measures the distance between two paragraphs' formats and elects the representative of a cluster
 * of them. GetDiff adds the paragraph attributes, which GetAttributeDiff measures alone, to the
 * distance between the dominant character formats. MakeRepresentative counts all members afresh at
 * each call, weighted by their number of characters, and finishes by refreshing fontSize. The
 * space and line spacing measures depend on that size, so it has to match charFormat before
 * paragraphs are compared.
 */
#include "DFormat/cluster/DFStyleFinderParFormat2.h"

#include <cmath>

#include "DFormat/cluster/AlignmentTable.h"
#include "DFormat/cluster/AttributeDiffs.h"
#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/cluster/FormatVote.h"
#include "Nupa/geometry/Units.h"

namespace {

using namespace attribute_diff;
using Para = DFStyleFinderParFormat2;

// The line spacing of a paragraph with fewer characters says nothing, or little.
constexpr uint32_t kMinSpacedWeight = 5;
// The lighter of the two paragraphs is held against these limits.
constexpr uint32_t kReliablySpacedWeight = 100;

// The table is not symmetric: left and justified cost 0.125 in one direction and 0.5 in the other,
// which the default weight of 4 turns into 0.5 and 2. Swapping the arguments of a comparison can
// therefore change its result.
constexpr AlignmentTable kAlignments{{
    {0, 0.25, 0.25, 0.25, 0.25, 0.25},  // not set
    {0.25, 0, 1, 1, 0.125, 1},          // left
    {1, 1, 0, 1, 1, 1},                 // centred
    {0.5, 1, 1, 0, 1, 1},               // right
    {0.25, 0.5, 1, 1, 0, 1},            // justified
    {1, 1, 1, 1, 1, 1},
}};

const DFStyleParams& Params() { return DFStyleParams::Current(); }

// Which of two paragraphs set an attribute.
struct Setters {
  // A null `only` means that both paragraphs set the attribute or that neither does, so callers
  // look at `both` or None() as well.
  Setters(const Para& a, const Para& b, uint32_t bit)
      : both(a.Has(bit) && b.Has(bit)),
        only(a.Has(bit) == b.Has(bit) ? nullptr
             : a.Has(bit)             ? &a
                                      : &b) {}

  bool None() const { return !both && only == nullptr; }

  bool both;
  const Para* only;
};

float GetAlignmentDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  const Setters setters(a, b, L_PF_ALIGNMENT);
  if (params.maxDiffAlignment <= 0 || setters.None()) return 0;
  // Where one paragraph sets the alignment and the other holds L_ALIGN_NOSET, nothing is charged;
  // any other value goes through the table even though its bit is not set.
  if (setters.only != nullptr && (setters.only == &a ? b : a).alignment == L_ALIGN_NOSET) return 0;
  return params.maxDiffAlignment * kAlignments.Diff(a.alignment, b.alignment);
}

float GetFirstLineIndentDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  const float cap = params.maxDiffFirstLineIndent;
  return cap <= 0 ? 0 : LengthDiff(a, b, L_PF_FIRSTLINEINDENT, &Para::firstLineIndent, params.indentDistance, cap);
}

float GetLeftIndentDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  const float cap = params.maxDiffLeftIndent;
  if (cap <= 0 || !Setters(a, b, L_PF_LEFTINDENT).both) return 0;
  // With the default distance of 144, indents of 360 and 720 give 360 / 144 = 2.5, while 0 and 720
  // would give 5 and are capped at 4.
  return Capped(Gap(a.leftIndent, b.leftIndent) / params.indentDistance, cap);
}

float GetRightIndentDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  const float cap = params.maxDiffRightIndent;
  const Setters setters(a, b, L_PF_RIGHTINDENT);
  if (cap <= 0 || setters.None()) return 0;
  if (setters.both) return Capped(Gap(a.rightIndent, b.rightIndent) / params.indentDistance, cap);
  // An indent set on one side only counts at half the rate: at a distance of 144, an indent of 288
  // gives 1, where a gap of 288 between two set indents gives 2.
  return Capped(static_cast<float>(setters.only->rightIndent) / (2 * params.indentDistance), cap);
}

// Both spaces are measured in the first paragraph's font size.
float SpaceDiff(const Para& a, const Para& b, uint32_t bit, int32_t _LS_PARAGRAPHFORMAT::*space, float cap,
                const DFStyleParams& params) {
  // Either paragraph can take the attribute out of the comparison through its ignoreMask.
  if (cap <= 0 || ((a.ignoreMask | b.ignoreMask) & bit) != 0 || !Setters(a, b, bit).both) return 0;
  const auto measure = [&](const Para& para) {
    // Dividing by a.fontSize requires that it is not zero.
    const auto relative = static_cast<float>(double{kFontUnitsPerTwip} * (para.*space) / a.fontSize);
    // The square root makes the same gap count less between large spaces. At the default distance
    // of 3.6, relative spaces of 3.6, 14.4 and 32.4 measure 1, 2 and 3, so gaps of 10.8 and 18
    // both give 1.
    return std::sqrt(relative / params.spaceDistance);
  };
  return Capped(std::abs(measure(a) - measure(b)), cap);
}

float GetSpaceBeforeDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  return SpaceDiff(a, b, L_PF_SPACEBEFORE, &Para::spaceBefore, params.maxDiffSpaceBefore, params);
}

float GetSpaceAfterDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  return SpaceDiff(a, b, L_PF_SPACEAFTER, &Para::spaceAfter, params.maxDiffSpaceAfter, params);
}

int32_t LinePitch(const Para& para) { return EffectiveLineSpacing(para.lineSpacing, FontSizeToTwips(para.fontSize)); }

float GetLineSpacingDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  const float cap = params.maxDiffLineSpacing;
  const Setters setters(a, b, L_PF_LINESPACING);
  const uint32_t weight = std::min(a.weight, b.weight);
  if (cap <= 0 || setters.None() || weight < kMinSpacedWeight) return 0;
  const float diff = setters.both ? Capped(Gap(LinePitch(a), LinePitch(b)) / params.lineSpaceDistance, cap) : cap / 2;
  // With the default cap of 6, spacing set on one side only gives 3. If the paragraphs have 40 and
  // 500 characters, the lighter one halves that to 1.5, and below 5 characters the result would be
  // 0.
  return weight >= kReliablySpacedWeight ? diff : diff / 2;
}

float GetPaginationDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  return PaginationDiff(a, b, params.maxDiffPagination);
}

float GetDropCapDiff(const Para& a, const Para& b, const DFStyleParams& params) {
  return DropCapDiff(a, b, params.indentDistance, params.maxDiffDropCap);
}

AttributeDiff<Para> g_attributes[] = {
    {"GetAlignmentDiff", GetAlignmentDiff},     {"GetFirstLineIndentDiff", GetFirstLineIndentDiff},
    {"GetLeftIndentDiff", GetLeftIndentDiff},   {"GetRightIndentDiff", GetRightIndentDiff},
    {"GetSpaceBeforeDiff", GetSpaceBeforeDiff}, {"GetSpaceAfterDiff", GetSpaceAfterDiff},
    {"GetLineSpacingDiff", GetLineSpacingDiff}, {"GetPaginationDiff", GetPaginationDiff},
    {"GetDropCapDiff", GetDropCapDiff},
};

LS_OBJID TracedId(const Para& para) { return para.charFormat != nullptr ? para.charFormat->paraId : para.pageId; }

ParaQuanta QuantaOf(const Para& para) {
  ParaQuanta quanta = ParaQuanta::FromDefaults();
  quanta.indent = Params().metricIndent;
  // The quantum for spaces grows with the paragraph's font size, so each member needs quanta of
  // its own.
  quanta.space = std::trunc(static_cast<float>(para.fontSize) * Params().metricSpace / double{kFontUnitsPerTwip});
  quanta.dropCap = Params().metricDropCap;
  return quanta;
}

}  // namespace

float DFStyleFinderParFormat2::GetAttributeDiff(const Para& other, bool traced) const {
  if (traced) kClusterTrace.Piece(kTraceDistances, " ");
  return SumDiffs(g_attributes, *this, other, traced);
}

float DFStyleFinderParFormat2::GetDiff(const Para& other) const {
  // A paragraph with a dominant character format never merges with one that has none. If both lack
  // it, the paragraph attributes decide alone.
  if ((charFormat == nullptr) != (other.charFormat == nullptr)) {
    kClusterTrace.Piece(kTraceThresholds, "consCS: dfptr NULL %p %p\n", static_cast<const void*>(charFormat),
                        static_cast<const void*>(other.charFormat));
    return kNoMergeDistance;
  }
  // Asked once: the clusterers measure hundreds of thousands of distances in a document.
  const bool traced = TracesDistances();
  if (traced) TracePairHeading("PS[", TracedId(*this), weight, TracedId(other), other.weight);
  const float diff = GetAttributeDiff(other, traced);
  if (traced) kClusterTrace.Piece(kTraceDistances, diff == kNoMergeDistance ? "INF)" : "R%.2f)", diff);
  if (charFormat == nullptr) {
    if (traced) kClusterTrace.Line(kTraceDistances, "charFormatPtr = NULL");
    return diff;
  }
  // This bypasses the character format's own GetDiff, so the discount for short runs does not
  // apply here.
  const float charDiff = GetCharAttributeDiff(*charFormat, *other.charFormat, traced);
  if (traced) kClusterTrace.Line(kTraceDistances, "");
  return diff + charDiff;
}

void DFStyleFinderParFormat2::MakeRepresentative(const CCluster<Para>& cluster, Para& representative) {
  ParaFormatVote format;
  WeightedVote<_LE_GROUPTYPE> groupType;
  LinkVote<DFStyleFinderCharFormat2> charFormat;
  for (const Para* member : cluster) {
    format.Add(*member, member->weight, QuantaOf(*member));
    groupType.Add(member->groupType, member->weight);
    // Members without a character format do not vote on the link, though their weight counts in
    // the votes above.
    if (member->charFormat != nullptr) charFormat.Add(member->charFormat, member->weight);
  }

  // The cast assigns the paragraph format alone; fields of the representative that are not written
  // below keep their values.
  static_cast<NupaParaFormat&>(representative) = format.Result();
  representative.weight = format.TotalWeight();
  representative.groupType = groupType.Winner().value_or(representative.groupType);
  representative.charFormat = charFormat.Winner();
  // Must follow the assignment of charFormat, from which the size is taken.
  representative.InitFontSize();
}

void DFStyleFinderParFormat2::InitFontSize() {
  fontSize = charFormat != nullptr ? charFormat->fontSize : Params().defaultCharFormat.fontSize;
}

// The limit applies to the sum that GetDiff returns, paragraph and character parts together.
double DFParaFindClusterer2::CalcMaxDist(std::optional<float> largestDiff) const {
  const float maxdist =
      ShareOfLargestDiff(largestDiff, Params().multiplierParaStyleFinder, Params().maxDiffParaStyleFinder);
  kClusterTrace.Line(kTraceThresholds, "parafind maxdist = %.2f", maxdist);
  return maxdist;
}
