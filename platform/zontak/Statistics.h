// Accumulators of integer samples.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "dibrel/Api.h"

class ZONTAK_API CHist {
 public:
  void Add(int bin, int weight = 1) { m_weights[bin] += weight; }

  // The heaviest bin, the lowest of equals; 0 when nothing was added.
  int GetMax() const;

 private:
  std::map<int, int64_t> m_weights;
};

class ZONTAK_API CMean {
 public:
  struct Result {
    int value = 0;
    int spread = 0;  // the mean distance of the kept samples from the value
    int count = 0;   // of the kept samples
  };

  void Add(int sample) { m_samples.push_back(sample); }

  // The typical value: the mean of the samples near the median. A sample is near when it lies at most `belowPercent`
  // of the median plus `belowUnits` below it, or likewise above it; with all four 0 the value is the median itself.
  // All zero when nothing was added.
  Result GetDisp(int belowPercent, int belowUnits, int abovePercent, int aboveUnits) const;

 private:
  std::vector<int> m_samples;
};
