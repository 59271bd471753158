// The differences in single attributes that both generations of the style finder measure alike, each with weights of
// its own. A value is read as it is stored, also where its bit is clear.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

#include "DFormat/cluster/DiffMatrix.h"
#include "Nupa/base/NupaFormats.h"

namespace attribute_diff {

inline constexpr int32_t kBoldItalic = L_FS_BOLD | L_FS_ITALIC;

inline float Capped(float diff, float cap) { return diff > cap ? kNoMergeDistance : diff; }
inline float Gap(int32_t a, int32_t b) { return std::abs(static_cast<float>(a - b)); }

// Also when only one format sets the attribute, and sets it to what it would be anyway.
template <class Format, class Field, class Neutral>
bool Agree(const Format& a, const Format& b, uint32_t bit, Field field, Neutral neutral) {
  if (a.Has(bit) && b.Has(bit)) return a.*field == b.*field;
  return (!a.Has(bit) || a.*field == neutral) && (!b.Has(bit) || b.*field == neutral);
}

// A length in units, up to the cap. Where only one format sets it, the difference is at least half the cap.
template <class Format, class Field>
float LengthDiff(const Format& a, const Format& b, uint32_t bit, Field field, float unit, float cap) {
  if (a.Has(bit) && b.Has(bit)) return Capped(Gap(a.*field, b.*field) / unit, cap);
  if (!a.Has(bit) && !b.Has(bit)) return 0;
  return Capped(std::max(cap / 2, Gap((a.Has(bit) ? a : b).*field, 0) / unit), cap);
}

// Without statistics. Stops at the first attribute that rules a merge out, as a NaN does.
template <class Element>
float SumUntilNoMerge(const Element& a, const Element& b,
                      std::type_identity_t<std::initializer_list<float (*)(const Element&, const Element&)>> measures) {
  float sum = 0;
  for (const auto measure : measures) {
    sum += measure(a, b);
    if (std::isnan(sum)) return kNoMergeDistance;
    if (sum >= kNoMergeDistance) break;
  }
  return sum;
}

// --- Characters. The weight is the largest difference. ---

// NaN when both sizes are 0.
float FontSizeDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight);
float UnderlineDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight);
float StrikeThroughDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight);
float SubSuperScriptDiff(const NupaCharFormat& a, const NupaCharFormat& b, float weight);
// From 0 to 1.
float RelativeColorDistance(uint32_t a, uint32_t b);
// Of font families or pitches. Code 0 is unknown, and half way to any other.
float CodeDiff(int32_t a, int32_t b, float weight);

// --- Paragraphs ---

int32_t EffectiveLineSpacing(const _LS_LINESPACING& spacing, int32_t singleSpacing);
float PaginationDiff(const NupaParaFormat& a, const NupaParaFormat& b, float cap);
// Drop capitals are compared where the pagination is set, whatever their own bit says.
float DropCapDiff(const NupaParaFormat& a, const NupaParaFormat& b, float distanceUnit, float cap);

}  // namespace attribute_diff
