// Weighted medians of integers.
#pragma once

#include <cstdint>
#include <map>

class ValueHistogram {
 public:
  void Add(int32_t value, uint32_t weight);

  // The smallest value with which half of the total weight is reached; `fallback` when nothing has any weight.
  int32_t Median(int32_t fallback) const;
  uint64_t TotalWeight() const { return m_total; }

 private:
  std::map<int32_t, uint64_t> m_weightOf;
  uint64_t m_total = 0;
};

// Writes the medians of some known cases to the trace, beside the expected ones.
void WeightedMedianSelfTest();
