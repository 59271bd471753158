// How the first style finder decides whether a cluster deserves a style: it is large, or like a style that is known.
#pragma once

#include <algorithm>
#include <set>

#include "DFormat/hints/CStyleHint.h"
#include "DFormat/styles/DFStyleFinderParFormat.h"
#include "Util/DFTrace.h"

inline constexpr char kDFStyleSource[] = "DFormat/DFStyle";
inline constexpr DFFailureTexts kStyleFinderFailures{"DocFormatter - StyleFinder : Dorvu Error !!!",
                                                     "DocFormatter - StyleFinder : Internal Error !!!",
                                                     "DocFormatter - StyleFinder : Generic Error !!!"};

using KnownParaFormats = std::set<DFStyleFinderParFormat, CStyleHint::FormatOrder>;
using KnownCharFormats = std::set<DFStyleFinderCharFormat, DFStyleFinderCharFormatLess>;

// Whether the part is at least one in `shares` of the total, and more than nothing.
constexpr bool ReachesShare(uint32_t part, uint32_t total, int32_t shares) {
  return static_cast<int32_t>(part) > static_cast<int32_t>(total - 1) / shares;
}

constexpr bool IsLargeCluster(uint32_t weight, uint32_t total) { return ReachesShare(weight, total, 4); }

template <class Element, class Known>
bool IsNearKnownFormat(const Element& representative, const Known& known) {
  constexpr float kNear = 2;
  return std::ranges::any_of(known, [&](const Element& format) { return representative.GetDiff(format) < kNear; });
}
