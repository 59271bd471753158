// Measures many ranges of one line's letters, one after the other: each run's letters and font are looked up the first
// time the run is measured and serve every range after it. It holds while the line's runs and their fonts stay as they
// are; a change of their size, spacing or scale is seen.
#pragma once

#include <optional>
#include <vector>

#include "Nupa/logical/LineSetter.h"

class LineMeasurer {
 public:
  explicit LineMeasurer(const NupaLTextLine& line);

  const NupaLTextLine& Line() const { return m_line; }
  // As NupaLTextLine::MeasureLetterRange.
  LetterRangeMeasure Measure(_LS_COUNTRANGE range, int32_t position);

 private:
  struct Run {
    const NupaTextRun* run;
    std::optional<MeasuringRun> measuring;  // once the run was measured
  };

  const NupaLTextLine& m_line;
  std::vector<Run> m_runs;  // in the order of the line's children
};
