/*
 * Reduces spans of integers to single figures. Each range form cuts its part with Slice and hands
 * it to the whole-span form, so both share the same rules for empty input. Sums and differences
 * are taken in wider types than int32_t, and Saturated caps the variance and deviation at
 * kNoStatistic.
 */
#include "Nupa/geometry/IntStatistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

IntSpan Slice(IntSpan values, size_t first, size_t last) {
  // Tested before the bounds, so an empty or reversed range never throws, even when it lies beyond
  // the values.
  if (last <= first) return {};
  if (last > values.size()) throw std::out_of_range("The range reaches beyond the values");
  return values.subspan(first, last - first);
}

double Mean(IntSpan values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

int32_t Saturated(long double value) { return static_cast<int32_t>(std::min<long double>(value, kNoStatistic)); }

}  // namespace

int32_t VectorMin(IntSpan values) { return values.empty() ? kNoStatistic : std::ranges::min(values); }

int32_t VectorMinRange(IntSpan values, size_t first, size_t last) {
  return VectorMin(Slice(values, first, std::min(last, values.size())));
}

int32_t VectorMax(IntSpan values) { return values.empty() ? 0 : std::max(std::ranges::max(values), 0); }

int32_t VectorMaxRange(IntSpan values, size_t first, size_t last) { return VectorMax(Slice(values, first, last)); }

int32_t VectorMean(IntSpan values) { return values.empty() ? 0 : static_cast<int32_t>(Mean(values)); }

int32_t VectorMeanRange(IntSpan values, size_t first, size_t last) { return VectorMean(Slice(values, first, last)); }

int32_t VectorVariance(IntSpan values) {
  if (values.empty()) return kNoStatistic;
  const double mean = Mean(values);
  double squares = 0.0;
  for (int32_t value : values) squares += (mean - value) * (mean - value);
  return Saturated(squares / static_cast<double>(values.size()));
}

int32_t VectorVarianceRange(IntSpan values, size_t first, size_t last) {
  return VectorVariance(Slice(values, first, last));
}

int32_t VectorStdDev(IntSpan values) {
  if (values.size() < 2) return values.empty() ? kNoStatistic : 0;
  // Measured from the first value, the sums stay small and therefore exact.
  long double sum = 0;
  long double squares = 0;
  for (int32_t value : values) {
    // Widened to 64 bits first, because the difference of two int32_t values can overflow.
    const long double offset = int64_t{value} - values.front();
    sum += offset;
    squares += offset * offset;
  }
  const long double count = values.size();
  // For 2, 4, 6 the offsets are 0, 2, 4, with sum 6 and squares 20: (3 * 20 - 36) / (3 * 2) = 4,
  // so the result is 2.
  return Saturated(std::sqrt((count * squares - sum * sum) / (count * (count - 1))));
}

int32_t VectorStdDevRange(IntSpan values, size_t first, size_t last) {
  return VectorStdDev(Slice(values, first, last));
}

int32_t VectorMode(IntSpan values, int32_t width) {
  if (width == 0 || values.empty()) return 0;
  if (values.size() == 1) return values.front();
  std::map<int32_t, int32_t> counts;
  // Division truncates toward zero, so with width 10 both -7 and 7 fall into bucket 0.
  for (int32_t value : values) ++counts[value / width];
  return width * std::ranges::max_element(counts, {}, [](const auto& bucket) { return bucket.second; })->first;
}

WindowMode VectorModeWindow(IntSpan values, int32_t width, int32_t excluded) {
  // A width below 2 would make half zero and the remainder below undefined.
  if (width < 2 || values.empty()) return {};
  const int32_t half = width / 2;
  std::map<int32_t, int32_t> counts;  // by the start of the half window
  for (int32_t value : values) {
    const int32_t start = value - value % half;
    // A window spans two half windows, so both halves of the excluded one are dropped.
    if (start != excluded && start != excluded - half) ++counts[start];
  }
  WindowMode best{excluded == kNoStatistic ? 0 : excluded, 0};
  for (const auto& [start, count] : counts) {
    const auto below = counts.find(start - half);
    // With width 10, the values 12, 13, 16, 22 give counts 10:2, 15:1, 20:1. Start 15 scores 1 + 2
    // = 3 for the window [10, 20), whose middle is 15. Excluding 15 then leaves {20, 1}.
    const int32_t score = count + (below == counts.end() ? 0 : below->second);
    if (score > best.count) best = {start, score};
  }
  return best;
}

int32_t CountGreater(IntSpan values, int32_t limit) {
  return static_cast<int32_t>(std::ranges::count_if(values, [limit](int32_t value) { return value > limit; }));
}

int32_t CountLess(IntSpan values, int32_t limit) {
  return static_cast<int32_t>(std::ranges::count_if(values, [limit](int32_t value) { return value < limit; }));
}

int32_t PercentDiff(int32_t a, int32_t b) {
  const int32_t smaller = std::min(a, b);
  // For 80 and 100: 20 * 100 / 80 = 25.
  return smaller == 0 ? 0 : static_cast<int32_t>(std::abs(int64_t{a} - b) * 100 / smaller);
}

int32_t IntervalUnionPercent(int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
  if (a1 < a0) std::swap(a0, a1);
  // Intervals that merely touch count as apart. What passes has at least one interval with length,
  // so the divisor below is not zero.
  if (b1 < b0 || a1 <= b0 || a0 >= b1) return 0;
  const int64_t length = int64_t{std::max(a1, b1)} - std::min(a0, b0);
  // [0, 10) and [5, 20) give 20 * 100 / 15 = 133; 100 means that one contains the other.
  return static_cast<int32_t>(length * 100 / std::max(int64_t{a1} - a0, int64_t{b1} - b0));
}
