// What surrounds each exported call of the document formatter: the trace, the caller's settings, the global lock, the
// progress reports at 0 and 100, and the handlers that turn a failure into a report and a result.
#pragma once

#include <functional>
#include <optional>

#include "Util/DFTrace.h"
#include "Util/TraceLog.h"
#include "dibrel/Settings.h"
#include "morvat/Progress.h"

class CDocFormatter;

inline constexpr TraceLog kExportLog(TraceModule::Exports, kExportSource);

class ExportFrame {
 public:
  using Body = std::function<RECERR()>;
  enum class OnStop { ReportAsFailure, ReturnStopped };

  // Without a SID, the current settings collection stays.
  ExportFrame(const char* traceName, std::optional<int> sid, ProgressCallback progress, void* context);

  // What the body returns is the result, and is taken to be reported already.
  RECERR Run(const char* bannerName, OnStop onStop, const Body& body);
  // For a body: one run of the formatter, under its lock. When the steps throw, the run is finished without saving.
  RECERR RunFormatter(CDocFormatter& formatter, uint32_t formatFlags, const Body& steps) const;
  // For a body that finds no formatter to work with.
  RECERR Refuse();

  const DFReporter& Reporter() const { return m_trace; }

 private:
  RECERR ResultOfCaught(OnStop onStop);

  DFTrace m_trace;
  std::optional<ScopedSID> m_sid;
  ProgressCallback m_progress;
  void* m_context;
};
