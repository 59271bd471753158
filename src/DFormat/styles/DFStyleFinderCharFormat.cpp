/*
 * Measures how far apart two character formats are and settles what a cluster of them looks like.
 * GetDiff adds up one difference per attribute, or returns kNoMergeDistance when the formats must
 * stay apart. CalcMaxDist sets the distance up to which the clusterer may merge.
 * MakeRepresentative lets the members vote, by weight, on the format that stands for their
 * cluster.
 */
#include "DFormat/styles/DFStyleFinderCharFormat.h"

#include "DFormat/cluster/AttributeDiffs.h"
#include "DFormat/cluster/FormatVote.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Util/FeatureSettings.h"

namespace {

using namespace attribute_diff;
using Run = DFStyleFinderCharFormat;

// The largest difference in each attribute.
constexpr float kFontNameWeight = 3;
// At its full 6 a size difference exceeds kMaxMergeDistance by itself, while a full 3 in name,
// style or colour still leaves room for a small difference elsewhere.
constexpr float kFontSizeWeight = 6;
constexpr float kFontStyleWeight = 3;
constexpr float kColorWeight = 3;
constexpr float kDecorationWeight = 2;
constexpr float kLanguageWeight = 1;
constexpr float kFontCodeWeight = 2;

constexpr double kMaxMergeDistance = 4;
constexpr double kShareOfLargestDistance = 0.7;

constexpr uint32_t kVotedFields =
    L_CF_FONTSIZE | L_CF_FONTSTYLE | L_CF_UNDERLINE | L_CF_STRIKETHROUGH | L_CF_FOREGROUNDCOLOR | L_CF_BACKGROUNDCOLOR;

// By the share of the positions at which the names differ.
float GetFontNameDiff(const Run& a, const Run& b) {
  const size_t length = std::max(a.name.size(), b.name.size());
  // Two empty names agree; without this the share below would divide by zero.
  if (length == 0) return 0;
  // Counts down from all positions, so the tail of the longer name counts as different: "Arial"
  // against "Arial Bold" leaves 5 of 10, which gives 3 * 5 / 10 = 1.5.
  size_t differing = length;
  for (size_t i = 0; i < std::min(a.name.size(), b.name.size()); ++i) differing -= a.name[i] == b.name[i];
  return kFontNameWeight * static_cast<float>(differing) / static_cast<float>(length);
}

// Formats that both leave the size out hold 0 for it, and agree on it.
float GetFontSizeDiff(const Run& a, const Run& b) {
  if (a.Has(L_CF_FONTSIZE) == b.Has(L_CF_FONTSIZE) && a.fontSize == b.fontSize) return 0;
  return FontSizeDiff(a, b, kFontSizeWeight);
}

float GetFontStyleDiff(const Run& a, const Run& b) {
  if (Agree(a, b, L_CF_FONTSTYLE, &Run::fontStyle, L_FS_NORMAL)) return 0;
  if (a.Has(L_CF_FONTSTYLE) != b.Has(L_CF_FONTSTYLE) || a.fontStyle == L_FS_NORMAL) return kFontStyleWeight;
  const int32_t changed = a.fontStyle ^ b.fontStyle;
  // Bold against bold italic changes one bit and counts 1.5; bold against italic changes both and
  // counts 3.
  const bool isClose = (a.fontStyle & ~kBoldItalic) != 0 || changed == L_FS_BOLD || changed == L_FS_ITALIC;
  return isClose ? kFontStyleWeight / 2 : kFontStyleWeight;
}

float GetCharSpacingDiff(const Run& a, const Run& b) {
  const float unit = 2 * static_cast<float>(DefaultFormattingValues().charSpacingUnit);
  return LengthDiff(a, b, L_CF_CHARSPACING, &Run::charSpacing, unit, unit);
}

float GetForegroundColorDiff(const Run& a, const Run& b) {
  if (Agree(a, b, L_CF_FOREGROUNDCOLOR, &Run::foregroundColor, L_C_DefForeground)) return 0;
  return RelativeColorDistance(a.foregroundColor, b.foregroundColor) * kColorWeight;
}

float GetBackgroundColorDiff(const Run& a, const Run& b) {
  if (Agree(a, b, L_CF_BACKGROUNDCOLOR, &Run::backgroundColor, L_C_DefBackground)) return 0;
  return RelativeColorDistance(a.backgroundColor, b.backgroundColor) * kColorWeight;
}

float GetUnderlineDiff(const Run& a, const Run& b) { return UnderlineDiff(a, b, kDecorationWeight); }
float GetStrikeThroughDiff(const Run& a, const Run& b) { return StrikeThroughDiff(a, b, kDecorationWeight); }
float GetSubSuperScriptDiff(const Run& a, const Run& b) { return SubSuperScriptDiff(a, b, kDecorationWeight); }

float GetLanguageDiff(const Run& a, const Run& b) {
  // A language that only one side sets counts 0.5, half as much as two different languages.
  if (a.Has(L_CF_LANGUAGE) != b.Has(L_CF_LANGUAGE)) return kLanguageWeight / 2;
  return a.language == b.language ? 0 : kLanguageWeight;
}

float GetFontFamilyDiff(const Run& a, const Run& b) { return CodeDiff(a.family, b.family, kFontCodeWeight); }
float GetFontPitchDiff(const Run& a, const Run& b) { return CodeDiff(a.pitch, b.pitch, kFontCodeWeight); }

}  // namespace

// A null font gives default font attributes. The weight stays 0 until the caller sets it, and
// MakeRepresentative votes by it.
DFStyleFinderCharFormat::DFStyleFinderCharFormat(const NupaCharFormat& format, const NupaLFont* font)
    : NupaCharFormat(format), NupaFontAttr(font != nullptr ? font->m_fontAttr : NupaFontAttr()) {}

DFStyleFinderCharFormat::DFStyleFinderCharFormat(const NupaLCharStyle& style)
    : DFStyleFinderCharFormat(style.m_charFormat, style.m_Font.get()) {}

DFStyleConsCharFormat::DFStyleConsCharFormat(const NupaDCharStyle& style)
    : DFStyleFinderCharFormat(style.m_charFormat, style.m_Font.get()) {}

float DFStyleFinderCharFormat::GetDiff(const Run& other) const {
  // The other's whole field mask is tested against this format, and a failure rules the merge out
  // before any attribute is compared.
  if (!Has(other.set)) return kNoMergeDistance;
  // An attribute counts towards the distance only if its function is in this list.
  return SumUntilNoMerge(*this, other,
                         {GetFontNameDiff, GetFontSizeDiff, GetFontStyleDiff, GetCharSpacingDiff,
                          GetForegroundColorDiff, GetBackgroundColorDiff, GetUnderlineDiff, GetStrikeThroughDiff,
                          GetSubSuperScriptDiff, GetLanguageDiff, GetFontFamilyDiff, GetFontPitchDiff});
}

void DFStyleFinderCharFormat::MakeRepresentative(const CCluster<Run>& cluster, Run& representative) {
  CharFormatVote vote(kVotedFields, DefaultFormattingValues().fontSizeUnit);
  for (const Run* member : cluster) vote.Add(*member, *member, member->weight);
  vote.ApplyTo(representative);
  // The cast limits the assignment to the font part, so the format fields that were just voted in
  // stay. The summed weight lets the representative stand for all its members.
  static_cast<NupaFontAttr&>(representative) = vote.Font();
  representative.weight = vote.TotalWeight();
}

bool DFStyleFinderCharFormatLess::operator()(const Run& a, const Run& b) const {
  if (CharFormatLess(a, b)) return true;
  // The font decides only when neither format sorts before the other. Weight and paragraph number
  // take no part, so a set with this order keeps one of two elements that differ only in those.
  return !CharFormatLess(b, a) && static_cast<const NupaFontAttr&>(a) < b;
}

double DFCharFindClusterer::CalcMaxDist(std::optional<float> largestDiff) const {
  if (!largestDiff) return kMaxMergeDistance;
  // A largest difference of 5 gives a limit of 3.5; from about 5.7 upwards the fixed limit of 4
  // holds.
  return static_cast<float>(std::min(kMaxMergeDistance, kShareOfLargestDistance * *largestDiff));
}
