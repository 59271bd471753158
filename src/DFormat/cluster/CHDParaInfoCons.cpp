#include "DFormat/cluster/CHDParaInfoCons.h"

#include "DFormat/cluster/AlignmentTable.h"
#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/cluster/WeightedVote.h"

namespace {

using Heading = CHDParaInfoCons;

// Two halves, or one whole difference, keep two headings apart.
constexpr float kWhole = 1;
constexpr float kHalf = 0.5;
constexpr float kQuarter = 0.25;

constexpr float kAlignmentWeight = 1.5;
constexpr AlignmentTable kAlignments{{
    {0, 0.125, 0.125, 0.125, 0.125, 0.125},  // not set
    {0.125, 0, 0.5, 1, 0.0625, 0.5},         // left
    {0.5, 0.5, 0, 0.5, 0.5, 0.5},            // centred
    {0.25, 1, 0.5, 0, 0.5, 0.5},             // right
    {0.125, 0.25, 0.5, 0.5, 0, 0.5},         // justified
    {0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
}};

bool IsNumbered(const Heading& heading) { return heading.numLevel > 0; }
bool LacksNumber(const Heading& heading) { return heading.numLevel < 0; }
bool IsRoman(const Heading& heading) {
  return heading.numKind == HeadingNumberKind::LowerRoman || heading.numKind == HeadingNumberKind::UpperRoman;
}

float SizeOf(const Heading& heading) {
  return heading.meanFontSize >= 0 ? heading.meanFontSize : static_cast<float>(heading.fontSize);
}

float GetFontSizeDiff(const Heading& a, const Heading& b, const DFStyleParams& params) {
  const auto [smaller, larger] = std::minmax({SizeOf(a), SizeOf(b)});
  if (smaller < 1) return 0;
  return (larger / smaller - 1) * params.unitFontSizeHeading / params.maxDiffCharStyleFinder;
}

float GetNumLevelDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  if (!IsNumbered(a) && !IsNumbered(b)) return a.numLevel == b.numLevel ? 0 : kHalf;
  if (a.numLevel != b.numLevel) return kNoMergeDistance;
  if (a.numKind == b.numKind) return 0;
  const bool related =
      (IsRoman(a) && IsRoman(b)) || a.numKind == HeadingNumberKind::Other || b.numKind == HeadingNumberKind::Other;
  return related ? kHalf : kNoMergeDistance;
}

float GetFontStyleDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  const int32_t changed = a.fontStyle ^ b.fontStyle;
  float diff = ((changed & L_FS_BOLD) != 0 ? kHalf : 0) + ((changed & L_FS_ITALIC) != 0 ? kHalf : 0);
  for (const bool excused : {a.mixedStyle, b.mixedStyle, IsNumbered(a) && IsNumbered(b)}) {
    if (excused) diff /= 2;
  }
  return diff;
}

float GetUnderlineDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  if (a.underline == b.underline) return 0;
  switch (a.underline) {
    case L_UL_NONE:
      return b.underline == L_UL_SINGLE ? kHalf : kQuarter;
    case L_UL_SINGLE:
      return kHalf;
    case L_UL_DOUBLE:
      return b.underline == L_UL_SINGLE ? kWhole : kHalf;
    default:
      return kQuarter;
  }
}

float GetUpperCaseDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  return (LacksNumber(a) && a.upperCase) != (LacksNumber(b) && b.upperCase) ? kQuarter : 0;
}

float GetAlignmentDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  return LacksNumber(a) || LacksNumber(b) ? kAlignmentWeight * kAlignments.Diff(a.alignment, b.alignment) : 0;
}

// The same words around the number ("Chapter 1", "Chapter 2") bring two headings closer.
float GetTokensDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  const bool sameKind = b.numKind != HeadingNumberKind::None && a.numKind == b.numKind;
  return IsNumbered(a) && sameKind && a.numText == b.numText ? -kHalf : 0;
}

float GetPostCharDiff(const Heading& a, const Heading& b, const DFStyleParams&) {
  if ((a.postChar == u'?') != (b.postChar == u'?')) return kQuarter;
  return (a.postChar == u'.') != (b.postChar == u'.') ? kHalf : 0;
}

AttributeDiff<Heading> g_attributes[] = {
    {"HD.GetFontSizeDiff", GetFontSizeDiff},   {"HD.GetNumLevelDiff", GetNumLevelDiff},
    {"HD.GetFontStyleDiff", GetFontStyleDiff}, {"HD.GetUnderlineDiff", GetUnderlineDiff},
    {"HD.GetUpperCaseDiff", GetUpperCaseDiff}, {"HD.GetAlignmentDiff", GetAlignmentDiff},
    {"HD.GetTokensDiff", GetTokensDiff},       {"HD.GetPostCharDiff", GetPostCharDiff},
};

template <class Feature>
void VoteOn(Feature Heading::*feature, const CCluster<Heading>& cluster, Heading& representative) {
  WeightedVote<Feature> vote;
  for (const Heading* member : cluster) vote.Add(member->*feature, member->textLength);
  representative.*feature = vote.Heaviest();
}

}  // namespace

float CHDParaInfoCons::GetDiff(const Heading& other) const {
  const float diff = SumDiffs(g_attributes, *this, other, TracesDistances());
  if (diff >= kNoMergeDistance) return diff;
  const bool small = std::min(fontSize, other.fontSize) <= headingFontSizeLimit;
  return std::max(small ? 2 * diff : diff, 0.0F);
}

void CHDParaInfoCons::MakeRepresentative(const CCluster<Heading>& cluster, Heading& representative) {
  const auto voteOn = [&](auto... features) { (VoteOn(features, cluster, representative), ...); };
  voteOn(&Heading::fontSize, &Heading::fontStyle, &Heading::underline, &Heading::numLevel, &Heading::numKind,
         &Heading::upperCase, &Heading::mixedStyle, &Heading::alignment, &Heading::numText, &Heading::postChar);

  uint32_t length = 0;
  float sizeSum = 0;
  for (const Heading* member : cluster) {
    length += member->textLength;
    sizeSum += static_cast<float>(static_cast<uint32_t>(member->fontSize) * member->textLength);
  }
  representative.textLength = length;
  representative.meanFontSize =
      length == 0 ? static_cast<float>(representative.fontSize) : sizeSum / static_cast<float>(length);
  representative.headingFontSizeLimit = cluster.front()->headingFontSizeLimit;
}

double CHDParaInfoConsClusterer::CalcMaxDist(std::optional<float>) const {
  kClusterTrace.Line(kTraceThresholds, "parainfo maxdist = %.2f", kWhole);
  return kWhole;
}
