/*
 * Runs the body of an exported call under the formatting lock and turns what it throws into a
 * result code. RunFormatter, called from inside a body, closes the formatter run and throws the
 * failure on, so that Run alone decides what the caller gets.
 */
#include "core/ExportFrame.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/FormatRun.h"
#include "Util/FeatureSettings.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

// Rethrows the exception being handled to learn its type, so it may be called only while a catch
// block is active.
bool CaughtStop() {
  try {
    throw;
  } catch (RECERR code) {
    return code == RECERR::Stopped;
  } catch (const CDFError&) {
    return LastDFError() == RECERR::Stopped;
  } catch (...) {
    return false;
  }
}

}  // namespace

ExportFrame::ExportFrame(const char* traceName, std::optional<int> sid, ProgressCallback progress, void* context)
    : m_trace(kExportSource, traceName), m_progress(progress ? progress : DontDoAnything), m_context(context) {
  if (sid) m_sid.emplace(*sid);
}

RECERR ExportFrame::Run(const char* bannerName, OnStop onStop, const Body& body) {
  RECERR result;
  try {
    // Lives inside the try block, so the lock is already released when a failure is reported and
    // the trace ends.
    const std::unique_lock lock = LockFormatting();
    m_progress(0, m_context);
    kExportLog.Line(1, "\n***************** %s ************\n", bannerName);
    result = body();
    if (result == RECERR::Ok) m_progress(DFProgress::kComplete, m_context);
  } catch (...) {
    result = ResultOfCaught(onStop);
  }
  m_trace.End();
  return result;
}

RECERR ExportFrame::ResultOfCaught(OnStop onStop) {
  // A thrown RECERR::Stopped comes back as Stopped under ReturnStopped, but is reported like other
  // failures under ReportAsFailure.
  if (onStop == OnStop::ReportAsFailure || !CaughtStop()) return m_trace.ReportCaught(kDocFormatterFailures);
  m_trace.OmitEnd();
  return RECERR::Stopped;
}

RECERR ExportFrame::RunFormatter(CDocFormatter& formatter, uint32_t formatFlags, const Body& steps) const {
  const CDocFormatter::Access access(formatter);
  // A run may write any page of the document: its headers and footers, styles and page numbers. Failed or not, what
  // it wrote stays.
  const auto followed = [&] { QMVFormatterMgr::FollowOutsideChange(formatter.m_storageId, L_NULL_ID); };
  try {
    // Inside the try, so a failure while beginning also abandons the run.
    BeginFormat(formatter, formatFlags, m_progress, m_context);
    const RECERR result = steps();
    FinishFormat(formatter, true);
    followed();
    return result;
  } catch (...) {
    AbandonFormat(formatter);
    followed();
    throw;
  }
}

RECERR ExportFrame::Refuse() {
  m_trace.OmitEnd();
  return RECERR::FormatterFailed;
}
