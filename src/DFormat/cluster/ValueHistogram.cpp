/*
 * Sums weights by value in a sorted map and finds the weighted median by walking the map upwards
 * until half of the total is reached. The order of the Add calls therefore has no effect on the
 * median.
 */
#include "DFormat/cluster/ValueHistogram.h"

#include <utility>
#include <vector>

#include "DFormat/cluster/ClusterTrace.h"

void ValueHistogram::Add(int32_t value, uint32_t weight) {
  // An entry of weight zero in an otherwise empty histogram would satisfy 0 >= 0 in Median and be
  // returned in place of the fallback.
  if (weight == 0) return;
  m_weightOf[value] += weight;
  m_total += weight;
}

int32_t ValueHistogram::Median(int32_t fallback) const {
  uint64_t passed = 0;
  for (const auto& [value, weight] : m_weightOf) {
    passed += weight;
    // Doubling the sum avoids halving an odd total. Exactly half is enough: weights 5, 5, 5 pass
    // at the second value with 20 >= 15, while weights 1, 1, 1, 2, 7, 11, 1 stop at the fifth with
    // 24 >= 24.
    if (2 * passed >= m_total) return value;
  }
  // Reached only with an empty map, since the last value always brings the sum to the full total.
  return fallback;
}

// Compares nothing itself: a reader of the trace has to hold each median against the expected
// value in the text.
void WeightedMedianSelfTest() {
  struct Case {
    std::vector<std::pair<int32_t, uint32_t>> weights;
    const char* text;
  };
  // Each text is used as a format string and needs exactly one %d, for the median. The second and
  // fourth cases repeat the one before in another order.
  const Case cases[] = {
      {{{1000, 1}, {2000, 1}, {3000, 1}, {4000, 1}, {5000, 7}, {6000, 11}, {7000, 1}},
       "[(1000, 1), (2000, 1), (3000, 1), (4000, 1), (5000, 7), (6000, 11), (7000, 1)]: %d (expected: 6000)"},
      {{{5000, 7}, {7000, 1}, {1000, 1}, {3000, 1}, {2000, 1}, {4000, 1}, {6000, 11}},
       "[(5000, 7), (7000, 1), (1000, 1), (3000, 1), (2000, 1), (4000, 1), (6000, 11)]: %d (expected: 6000, same as "
       "before)"},
      {{{1000, 1}, {2000, 1}, {3000, 1}, {4000, 2}, {5000, 7}, {6000, 11}, {7000, 1}},
       "[(1000, 1), (2000, 1), (3000, 1), (4000, 2), (5000, 7), (6000, 11), (7000, 1)]: %d (expected: 5000)"},
      {{{5000, 7}, {7000, 1}, {1000, 1}, {3000, 1}, {2000, 1}, {4000, 2}, {6000, 11}},
       "[(5000, 7), (7000, 1), (1000, 1), (3000, 1), (2000, 1), (4000, 2), (6000, 11)]: %d (expected: 5000, same as "
       "before)"},
      {{}, "[empty]: %d (expected: -1)"},
      {{{1000, 5}}, "{(1000, 5)}: %d (expected: 1000)"},
      {{{1000, 1}}, "{1000, 1)}: %d (expected: 1000)"},
      {{{1000, 0}}, "{(1000, 0)}: %d (expected: -1)"},
      {{{1000, 1}, {2000, 2}}, "{(1000, 1), (2000, 2)}: %d (expected: 2000)"},
      {{{1000, 5}, {2000, 5}, {3000, 5}}, "{(1000, 5), (2000, 5), (3000, 5)}: %d (expected: 2000)"},
      {{{1000, 5}, {2000, 0}, {3000, 15}}, "{(1000, 5), (2000, 0), (3000, 15)}: %d (expected: 3000)"},
      {{{3, 100}, {2, 50}, {1, 45}}, "{(3, 100), (2, 50), (1, 45)}: %d (expected: 3)"},
      {{{1, 10}, {2, 11}}, "{(1, 10), (2, 11))}: %d (expected: 2)"},
      {{{1, 11}, {2, 10}}, "{(1, 11), (2, 10)}: %d (expected: 1)"},
  };
  kClusterTrace.Line(kTraceSummary, "Weighted median selftest");
  for (const Case& known : cases) {
    // A new histogram for each case, because weights add up and are never cleared.
    ValueHistogram histogram;
    for (const auto& [value, weight] : known.weights) histogram.Add(value, weight);
    kClusterTrace.Line(kTraceSummary, known.text, histogram.Median(-1));
  }
}
