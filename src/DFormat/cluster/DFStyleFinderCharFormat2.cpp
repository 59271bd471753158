/*
 * Measures how far apart the character formats of two runs are, and lets the runs of a cluster
 * vote on its representative. GetDiff passes the attribute table to SumDiffs by way of
 * GetCharAttributeDiff, then shrinks the result when both runs are short. Vote::Cast adds one
 * member at a time, and Vote::Decide writes the outcome into the representative that later GetDiff
 * calls compare. The weights come from the DFStyleParams of the current thread, so Load() has to
 * run on that thread before a vote is constructed or a distance is measured.
 */
#include "DFormat/cluster/DFStyleFinderCharFormat2.h"

#include "DFormat/cluster/AttributeDiffs.h"
#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/cluster/FormatVote.h"

namespace {

using namespace attribute_diff;
using Run = DFStyleFinderCharFormat2;

constexpr uint32_t kMaxShortRun = 4;  // characters

const DFStyleParams& Params() { return DFStyleParams::Current(); }

float GetFontSizeDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  return FontSizeDiff(a, b, params.unitFontSize);
}

float GetFontStyleDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  const float weight = params.maxDiffFontStyle;
  if (Agree(a, b, L_CF_FONTSTYLE, &Run::fontStyle, L_FS_NORMAL)) return 0;
  if (a.Has(L_CF_FONTSTYLE) != b.Has(L_CF_FONTSTYLE) || (a.fontStyle & ~kBoldItalic) != 0) return weight / 2;
  const int32_t changed = a.fontStyle ^ b.fontStyle;
  // With the default weight of 3, normal against bold differs in one bit and gives 1.5, while
  // normal against bold italic differs in both and gives 3.
  return changed == L_FS_BOLD || changed == L_FS_ITALIC ? weight / 2 : weight;
}

float GetCharSpacingDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  const float unit = params.charSpacingDistance;
  return LengthDiff(a, b, L_CF_CHARSPACING, &Run::charSpacing, unit, unit);
}

float GetForegroundColorDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  if (Agree(a, b, L_CF_FOREGROUNDCOLOR, &Run::foregroundColor, L_C_DefForeground)) return 0;
  // The automatic colour has the components of black.
  return RelativeColorDistance(a.foregroundColor, b.foregroundColor) * params.maxDiffForegroundColor;
}

float GetBackgroundColorDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  if (Agree(a, b, L_CF_BACKGROUNDCOLOR, &Run::backgroundColor, L_C_DefBackground)) return 0;
  // The default background is measured as white, so a run that sets white explicitly is compared
  // with it as the same colour.
  const auto shown = [](const Run& run) {
    return run.backgroundColor == L_C_DefBackground ? L_C_White : run.backgroundColor;
  };
  return RelativeColorDistance(shown(a), shown(b)) * params.maxDiffBackgroundColor;
}

float GetUnderlineDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  return UnderlineDiff(a, b, params.maxDiffUnderline);
}

float GetStrikeThroughDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  return StrikeThroughDiff(a, b, params.maxDiffStrikethrough);
}

float GetSubSuperScriptDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  return SubSuperScriptDiff(a, b, params.maxDiffSubsuperscript);
}

float GetLanguageDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  // With the default of 1, a language set on one side only gives 0.5, two different languages give
  // 1, and none on either side gives 0.
  if (a.Has(L_CF_LANGUAGE) != b.Has(L_CF_LANGUAGE)) return params.maxDiffLanguage / 2;
  return a.Has(L_CF_LANGUAGE) && a.language != b.language ? params.maxDiffLanguage : 0;
}

float GetFontFamilyDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  // One very short side is enough to discount the family: a single visible character cancels the
  // difference even against a long run, and two halve it.
  if (a.visibleLength == 1 || b.visibleLength == 1) return 0;
  const float diff = CodeDiff(a.family, b.family, params.maxDiffFontFamily);
  return a.visibleLength == 2 || b.visibleLength == 2 ? diff / 2 : diff;
}

float GetFontPitchDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  return CodeDiff(a.pitch, b.pitch, params.maxDiffFontPitch);
}

bool IsInHeaderOrFooter(const Run& run) {
  return run.groupType == L_GT_HEADER || run.groupType == L_GT_FOOTER || run.groupType == L_GT_DOC_HEADER ||
         run.groupType == L_GT_DOC_FOOTER;
}

float GetGroupTypeDiff(const Run& a, const Run& b, const DFStyleParams& params) {
  if ((a.groupType == L_GT_UNKNOWN) != (b.groupType == L_GT_UNKNOWN)) return params.maxDiffCharStyleFinder / 2;
  // Only the boundary between headers or footers and the rest counts, so a header against a footer
  // gives 0.
  return IsInHeaderOrFooter(a) != IsInHeaderOrFooter(b) ? params.maxDiffCharStyleFinder : 0;
}

AttributeDiff<Run> g_attributes[] = {
    {"GetFontSizeDiff", GetFontSizeDiff},
    {"GetFontStyleDiff", GetFontStyleDiff},
    {"GetCharSpacingDiff", GetCharSpacingDiff},
    {"GetForegroundColorDiff", GetForegroundColorDiff},
    {"GetBackgroundColorDiff", GetBackgroundColorDiff},
    {"GetUnderlineDiff", GetUnderlineDiff},
    {"GetStrikeThroughDiff", GetStrikeThroughDiff},
    {"GetSubSuperScriptDiff", GetSubSuperScriptDiff},
    {"GetLanguageDiff", GetLanguageDiff},
    {"GetFontFamilyDiff", GetFontFamilyDiff},
    {"GetFontPitchDiff", GetFontPitchDiff},
    {"GetGroupTypeDiff", GetGroupTypeDiff},
};

// Zero visible characters do not count as short, so such a run never has its distance scaled.
bool IsShort(const Run& run) { return run.visibleLength >= 1 && run.visibleLength <= kMaxShortRun; }

float Reliability(const Run& run) {
  if (run.visibleLength == 1) return 0.25F;
  return run.visibleLength == 2 ? 0.5F : 1.0F;
}

}  // namespace

float GetCharAttributeDiff(const Run& a, const Run& b, bool traced) {
  if (traced) kClusterTrace.Piece(kTraceDistances, " ");
  return a.Has(b.set) ? SumDiffs(g_attributes, a, b, traced) : kNoMergeDistance;
}

float DFStyleFinderCharFormat2::GetDiff(const Run& other) const {
  // Asked once: the clusterers measure hundreds of thousands of distances in a document.
  const bool traced = TracesDistances();
  if (traced) TracePairHeading("CS[", paraId, runLength, other.paraId, other.runLength);
  float diff = GetCharAttributeDiff(*this, other, traced);
  // The marker is returned before the scaling below, which could turn it into an ordinary
  // distance.
  if (diff == kNoMergeDistance) {
    if (traced) kClusterTrace.Line(kTraceDistances, "INF)");
    return diff;
  }
  // Both runs must be short. A distance of 4 between runs of one and two visible characters
  // becomes 4 * 0.25 * 0.5 = 0.5, but between one and five characters it stays 4.
  if (IsShort(*this) && IsShort(other)) diff *= Reliability(*this) * Reliability(other);
  if (traced) kClusterTrace.Line(kTraceDistances, "R%.2f)", diff);
  return diff;
}

DFStyleFinderCharFormat2::Vote::Vote()
    : m_format(L_CF_ALL & ~L_CF_TEXTDIRECTION, Params().metricFontSize, Params().metricCharspacing) {}

void DFStyleFinderCharFormat2::Vote::Cast(const Run& member) {
  // Every vote weighs runLength, the visible length included: members of run length 10, 6 and 6
  // with visible lengths 10, 2 and 2 elect 2, by 12 to 10.
  m_format.Add(member, member, member.runLength);
  m_groupType.Add(member.groupType, member.runLength);
  m_visibleLength.Add(member.visibleLength, member.runLength);
}

void DFStyleFinderCharFormat2::Vote::Decide(const CCluster<Run>& cluster, Run& representative) const {
  // A larger cluster has no single paragraph to name, so the representative keeps the id it had.
  if (cluster.size() == 1) representative.paraId = cluster.front()->paraId;
  // This comes before the Has() tests, which have to see the attributes that the vote settled.
  m_format.ApplyTo(representative);
  if (representative.Has(L_CF_FONTSIZE)) representative.meanFontSize = m_format.MeanFontSize();
  if (!representative.Has(L_CF_SCALE)) representative.scale = Params().defaultCharFormat.scale;
  static_cast<NupaFontAttr&>(representative) = m_format.Font();
  representative.runLength = m_format.TotalWeight();
  representative.groupType = m_groupType.Winner().value_or(kAnyGroupType);
  // Unlike runLength, which takes the total weight, this is one of the values voted for. A cluster
  // of many one-character runs therefore still counts as short in GetDiff.
  representative.visibleLength = m_visibleLength.Winner().value_or(0);
}

// Compute() asks once, before the first merge, so the limit stays fixed while the clusters and
// their distances change.
double DFCharFindClusterer2::CalcMaxDist(std::optional<float> largestDiff) const {
  const float maxdist =
      ShareOfLargestDiff(largestDiff, Params().multiplierCharStyleFinder, Params().maxDiffCharStyleFinder);
  kClusterTrace.Line(kTraceThresholds, "charfind maxdist = %.2f", maxdist);
  return maxdist;
}
