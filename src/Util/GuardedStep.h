// A step of page formatting that may fail without costing the page:
//
//   GuardedStep(kLog, settings, "Error in SortFrames function!", [&] { SortFrames(detector, frame); });
#pragma once

#include "Util/FormatterSettingImpl.h"
#include "Util/LogSource.h"

// Runs the step and says whether it ran to its end. Whatever it throws is logged with the text, and passed on only when
// the settings ask for that.
template <class Step>
bool GuardedStep(const LogSource& source, const FormatterSettingImpl& settings, const char* failureText, Step&& step,
                 int line = __builtin_LINE()) {
  try {
    step();
    return true;
  } catch (...) {
    source.Log(failureText, line);
    if (settings.m_rethrowOnError) throw;
    return false;
  }
}

// The same, except that a failure is neither logged nor passed on once the host has asked to stop.
template <class Step>
bool GuardedStoppableStep(const LogSource& source, const FormatterSettingImpl& settings, const char* failureText,
                          Step&& step, int line = __builtin_LINE()) {
  try {
    step();
    return true;
  } catch (...) {
    if (settings.m_progress.stopped) return false;
    return GuardedStep(
        source, settings, failureText, [] { throw; }, line);
  }
}
