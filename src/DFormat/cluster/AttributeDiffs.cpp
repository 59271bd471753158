#include "DFormat/cluster/AttributeDiffs.h"

#include <algorithm>
#include <cmath>

#include "Util/ColorDistance.h"

namespace attribute_diff {

namespace {

constexpr _LE_STRIKETHROUGH kNeutralStrikeThrough = L_ST_SINGLE;
constexpr float kMaxColorDistance = 3 * 255;
constexpr float kDiffPerDroppedCharacter = 3;

}  // namespace

float FontSizeDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight) {
  if (a.Has(L_CF_FONTSIZE) != b.Has(L_CF_FONTSIZE)) return weight;
  float ratio = static_cast<float>(a.fontSize) / static_cast<float>(b.fontSize);
  // Two sizes of 0 have no ratio, and the NaN goes on into the sum, which then never merges.
  if (std::isnan(ratio)) return ratio;
  if (ratio < 1) ratio = 1 / ratio;
  return std::min(1.0F, ratio - 1) * weight;
}

float UnderlineDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight) {
  if (Agree(a, b, L_CF_UNDERLINE, &NupaCharFormat::underline, L_UL_NONE)) return 0;
  switch (a.underline) {
    case L_UL_NONE:
      return b.underline == L_UL_SINGLE ? weight / 2 : weight;
    case L_UL_SINGLE:
      return weight / 2;
    case L_UL_DOUBLE:
      return b.underline == L_UL_SINGLE ? weight : weight / 2;
    default:
      return 0;
  }
}

float StrikeThroughDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight) {
  return Agree(a, b, L_CF_STRIKETHROUGH, &NupaCharFormat::strikeThrough, kNeutralStrikeThrough) ? 0 : weight / 2;
}

float SubSuperScriptDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight) {
  if (Agree(a, b, L_CF_SUBSUPERSCRIPT, &NupaCharFormat::subSuperScript, L_SU_NONE)) return 0;
  switch (a.subSuperScript) {
    case L_SU_NONE:
    case L_SU_DROPCAP:
      return weight / 2;
    case L_SU_SUBSCRIPT:
      return b.subSuperScript == L_SU_SUPERSCRIPT ? weight : weight / 2;
    case L_SU_SUPERSCRIPT:
      return b.subSuperScript == L_SU_SUBSCRIPT ? weight : weight / 2;
    default:
      return 0;
  }
}

float RelativeColorDistance(uint32_t a, uint32_t b) {
  return static_cast<float>(ColorDistance(a, b)) / kMaxColorDistance;
}

float CodeDiff(int32_t a, int32_t b, float weight) {
  if (a == b) return 0;
  return a != 0 && b != 0 ? weight : weight / 2;
}

int32_t EffectiveLineSpacing(const _LS_LINESPACING& spacing, int32_t singleSpacing) {
  switch (spacing.type) {
    case L_LST_DOUBLE:
      return 2 * singleSpacing;
    case L_LST_ONEANDHALF:
      return static_cast<int32_t>(singleSpacing * 1.5);
    case L_LST_ATLEAST:
      return std::max(singleSpacing, spacing.exact);
    case L_LST_EXACTLY:
      return spacing.exact;
    default:
      return singleSpacing;
  }
}

float PaginationDiff(const NupaParaFormat& a, const NupaParaFormat& b, float cap) {
  if (a.Has(L_PF_PAGINATION) != b.Has(L_PF_PAGINATION)) return cap / 2;
  if (!a.Has(L_PF_PAGINATION)) return 0;
  const int differing =
      (a.pagination != b.pagination) + (a.keepWithNext != b.keepWithNext) + (a.keepTogether != b.keepTogether);
  return Capped(static_cast<float>(differing) * (cap / 2), cap);
}

float DropCapDiff(const NupaParaFormat& a, const NupaParaFormat& b, float distanceUnit, float cap) {
  if (a.Has(L_PF_PAGINATION) != b.Has(L_PF_PAGINATION)) {
    const NupaParaFormat& only = a.Has(L_PF_PAGINATION) ? a : b;
    return only.bullets.type == L_BULT_NONE || only.dropCap.type == L_DROP_NONE ? 0 : cap / 2;
  }
  if (!a.Has(L_PF_PAGINATION) || (a.dropCap.type == L_DROP_NONE && b.dropCap.type == L_DROP_NONE)) return 0;
  float diff = a.dropCap.type == b.dropCap.type ? 0 : cap / 2;
  diff += Gap(a.dropCap.sizeInLine, b.dropCap.sizeInLine);
  diff += Gap(a.dropCap.distance, b.dropCap.distance) / distanceUnit;
  diff += kDiffPerDroppedCharacter * Gap(a.dropCap.charNumber, b.dropCap.charNumber);
  return Capped(diff, cap);
}

}  // namespace attribute_diff
