// Reduces positions, heights and gaps to a few figures. Results are truncated toward zero.
//
// The range forms take [first, last) and are empty when last <= first. They throw `std::out_of_range` for a range
// beyond the values, except `VectorMinRange`, which stops at their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

using IntSpan = std::span<const int32_t>;

// The minimum, variance and deviation of nothing.
inline constexpr int32_t kNoStatistic = std::numeric_limits<int32_t>::max();

int32_t VectorMin(IntSpan values);
int32_t VectorMinRange(IntSpan values, size_t first, size_t last);
// At least 0.
int32_t VectorMax(IntSpan values);
int32_t VectorMaxRange(IntSpan values, size_t first, size_t last);
// 0 for no values.
int32_t VectorMean(IntSpan values);
int32_t VectorMeanRange(IntSpan values, size_t first, size_t last);
// Of the population.
int32_t VectorVariance(IntSpan values);
int32_t VectorVarianceRange(IntSpan values, size_t first, size_t last);
// Of a sample.
int32_t VectorStdDev(IntSpan values);
int32_t VectorStdDevRange(IntSpan values, size_t first, size_t last);

// The start of the fullest bucket of the given width, the lowest on a tie; a single value is its own mode.
int32_t VectorMode(IntSpan values, int32_t width);

struct WindowMode {
  int32_t value = 0;
  int32_t count = 0;

  bool operator==(const WindowMode&) const = default;
};
// The middle of the fullest window of the given width, moved in half steps. Passing an earlier result as `excluded`
// leaves its window out, which finds the second most frequent value.
WindowMode VectorModeWindow(IntSpan values, int32_t width, int32_t excluded = kNoStatistic);

int32_t CountGreater(IntSpan values, int32_t limit);
int32_t CountLess(IntSpan values, int32_t limit);
// The difference in percent of the smaller; 0 when that is 0.
int32_t PercentDiff(int32_t a, int32_t b);
// The union of two overlapping intervals in percent of the longer; 0 when they do not overlap. The first may be given
// in either order.
int32_t IntervalUnionPercent(int32_t a0, int32_t a1, int32_t b0, int32_t b1);
