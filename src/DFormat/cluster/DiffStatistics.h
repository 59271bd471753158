// A distance is a sum of attribute differences. Each of them is traced and counted, to help with tuning.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/DiffMatrix.h"

// The totals of one attribute's differences since the process began. Make one static object for each attribute.
class DiffStatistics {
 public:
  DiffStatistics(const char* name);
  DiffStatistics(const DiffStatistics&) = delete;
  DiffStatistics& operator=(const DiffStatistics&) = delete;

  // `traced` says whether the distances are traced: the caller asks once for all the attributes of a distance.
  void RecordDiff(float diff, bool traced) {
    if (diff < kNoMergeDistance) {
      if (traced) TraceDiff(diff);
      Increase(m_diffSum, diff);
      Increase(m_count, 1U);
    } else {
      if (traced) TraceInfinite();
      Increase(m_infCount, 1U);
    }
  }
  void Dump() const;

 private:
  // Threads that collide may lose a count, which is cheaper here than locking every difference.
  template <class T>
  static void Increase(std::atomic<T>& total, T amount) {
    total.store(total.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
  }
  static void TraceDiff(float diff);
  void TraceInfinite() const;

  const char* m_name;
  std::atomic<uint32_t> m_count = 0;
  std::atomic<uint32_t> m_infCount = 0;
  std::atomic<float> m_diffSum = 0;
};

// A table of all attributes, to the trace.
void DumpDiffStatistics(const char* label);

template <class Element>
struct AttributeDiff {
  DiffStatistics statistics;
  // The parameters come with each call, read once a distance rather than once an attribute.
  float (*measure)(const Element& a, const Element& b, const DFStyleParams& params);
};

// Adds one attribute's difference. False when the sum has reached `kNoMergeDistance`, which a NaN does as well: a NaN
// never merges either, and in the ordered pairs of a distance matrix it would leave no order to keep.
inline bool AddDiff(float& sum, DiffStatistics& statistics, float diff, bool traced) {
  statistics.RecordDiff(diff, traced);
  sum = std::isnan(diff) ? kNoMergeDistance : sum + diff;
  return sum < kNoMergeDistance;
}

bool TracesDistances();

// Stops at the first attribute that rules a merge out. `traced` is TracesDistances(), which the caller asks once for
// the whole distance.
template <class Attributes, class Element>
float SumDiffs(Attributes& attributes, const Element& a, const Element& b, bool traced) {
  const DFStyleParams& params = DFStyleParams::Current();
  float sum = 0;
  for (AttributeDiff<Element>& attribute : attributes) {
    if (!AddDiff(sum, attribute.statistics, attribute.measure(a, b, params), traced)) break;
  }
  return sum;
}

// The threshold of the style clusterers: a share of the largest distance, but at most `limit`.
float ShareOfLargestDiff(std::optional<float> largestDiff, float share, float limit);
