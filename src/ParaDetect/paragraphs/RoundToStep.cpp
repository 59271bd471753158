/*
 * Snaps a value to a multiple of the step by comparing how full its own bin and the two beside it
 * are.
 */
#include "ParaDetect/paragraphs/RoundToStep.h"

#include "ParaDetect/TextTree.h"

std::optional<int32_t> RoundToStep(const std::map<int32_t, int32_t>& histogram, int32_t value, int32_t step,
                                   int32_t anchor) {
  const int32_t own = (value + step / 2) / step;
  const int32_t below = own - 1;
  const int32_t above = own + 1;
  const auto isFuller = [&histogram](int32_t bin, int32_t other) { return histogram.at(bin) > histogram.at(other); };

  if (!histogram.contains(own)) {
    // If both neighbours are equally full, the lower one wins.
    if (histogram.contains(above) && (!histogram.contains(below) || isFuller(above, below))) return above * step;
    if (histogram.contains(below)) return below * step;
    const int32_t truncated = value / kCoarseGrid * kCoarseGrid;
    return truncated == value ? std::nullopt : std::optional(truncated);
  }

  const int32_t anchored = anchor >= 0 ? (anchor + step / 2) / step : kNoAnchorValue;
  int32_t chosen = own;
  // With step 120, value 250 falls in bin 2. Counts of 5, 3 and 4 in bins 1 to 3 give 120, but an
  // anchor of 360 gives 360.
  for (const int32_t neighbour : {below, above}) {
    if (!histogram.contains(neighbour) || anchored == chosen) continue;
    if (anchored == neighbour || isFuller(neighbour, chosen)) chosen = neighbour;
  }
  return chosen == own && own * step == value ? std::nullopt : std::optional(chosen * step);
}
