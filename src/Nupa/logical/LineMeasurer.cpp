/*
 * Splits a letter range among the line's runs and sets each part with one LineSetter, keeping the
 * looked-up run data for later calls. The line is held by reference and must outlive the measurer.
 */
#include "Nupa/logical/LineMeasurer.h"

#include <algorithm>

LineMeasurer::LineMeasurer(const NupaLTextLine& line) : m_line(line) {
  m_runs.reserve(line.m_list.size());
  for (const NupaNodePtr& child : line.m_list) {
    if (const NupaTextRun* run = child->As<NupaTextRun>()) m_runs.push_back({run, std::nullopt});
  }
}

LetterRangeMeasure LineMeasurer::Measure(_LS_COUNTRANGE range, int32_t position) {
  LineSetter setter(m_line, position);
  int32_t from = std::max(range.low, 0);
  const int32_t to = std::min(range.high, m_line.m_letters.Count());
  for (Run& run : m_runs) {
    const _LS_COUNTRANGE& letters = run.run->m_Range;
    if (letters.high <= from) continue;
    // A gap between runs ends the measurement. With runs 0 to 5 and 5 to 9, the range 3 to 7 is
    // set as 3 to 5, then 5 to 7.
    if (from >= to || letters.low > from) break;
    if (!run.measuring) run.measuring.emplace(*run.run);
    setter.SetLetters(*run.measuring, {from, std::min(to, letters.high)});
    from = letters.high;
  }
  return setter.Result();
}
