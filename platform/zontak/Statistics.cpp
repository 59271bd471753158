/*
 * Reduces collected integers to one typical value: CHist picks the heaviest bin, and CMean
 * averages the samples around the median.
 */
#include "zontak/Statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

int CHist::GetMax() const {
  // Bins ascend in the map and max_element keeps the first of equals, so the lowest bin wins a
  // tie.
  const auto heaviest = std::ranges::max_element(m_weights, {}, [](const auto& bin) { return bin.second; });
  return heaviest == m_weights.end() ? 0 : heaviest->first;
}

CMean::Result CMean::GetDisp(int belowPercent, int belowUnits, int abovePercent, int aboveUnits) const {
  if (m_samples.empty()) return {};
  std::vector<int> kept = m_samples;
  const auto middle = kept.begin() + (std::ssize(kept) - 1) / 2;
  std::ranges::nth_element(kept, middle);
  const int64_t median = *middle;
  // With 10 percent and 1 unit on both sides, samples 10, 11, 12 and 50 have median 11 and limits
  // 9 and 13; 50 falls out, leaving value 11, spread 1, count 3.
  const int64_t lowest = median - std::abs(median) * belowPercent / 100 - belowUnits;
  const int64_t highest = median + std::abs(median) * abovePercent / 100 + aboveUnits;
  std::erase_if(kept, [&](int sample) { return sample != median && (sample < lowest || sample > highest); });

  const auto count = static_cast<double>(kept.size());
  const double mean = std::accumulate(kept.begin(), kept.end(), 0.0) / count;
  double distances = 0;
  for (const int sample : kept) distances += std::abs(sample - mean);
  return {static_cast<int>(std::lround(mean)), static_cast<int>(std::lround(distances / count)),
          static_cast<int>(kept.size())};
}
