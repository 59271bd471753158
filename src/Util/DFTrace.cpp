#include "Util/DFTrace.h"

#include <utility>

#include "Util/GlobalFormatterSettingImpl.h"

namespace {

thread_local RECERR t_lastStoreResult = RECERR::Ok;

}  // namespace

RECERR LastStoreResult() { return t_lastStoreResult; }
void KeepStoreResult(RECERR result) { t_lastStoreResult = result; }

void DFReporter::Fault(std::string_view text, RECERR code, int line) const {
  WriteFault(code, Prefixed(" : ", text), line);
}

void DFReporter::Warn(const std::string& text, int line) const {
  Fault(text, RECERR::StoreError, line);
  DFWarning(RECERR::Warning, text.c_str(), m_file, line);
}

void DFReporter::Fail(RECERR code, const std::string& text, int line) const {
  Fault(text, RECERR::StoreError, line);
  DFError(code, text.c_str(), m_file, line);
}

RECERR DFReporter::ReportCaught(const DFFailureTexts& texts, int line) const {
  try {
    throw;
  } catch (RECERR) {
    Warn(texts.store, line);
    return RECERR::StoreError;
  } catch (const CDFError&) {
    Warn(texts.internal, line);
  } catch (...) {
    Warn(texts.other, line);
  }
  return RECERR::FormatterFailed;
}

std::string DFReporter::Prefixed(std::string_view separator, std::string_view text) const {
  if (!m_operation) return std::string(text);
  // Joined without a format, in one allocation: a trace writes two of these for every operation while anybody reads
  // the log.
  const std::string_view operation(m_operation);
  std::string joined;
  joined.reserve(operation.size() + separator.size() + text.size());
  joined.append(operation).append(separator).append(text);
  return joined;
}

void DFReporter::FailCall(RECERR code, const char* callText, int line) const {
  const std::string message = Prefixed(" calling : ", callText);
  WriteFault(code, message, line);
  DFError(code, message.c_str(), m_file, line);
}

void DFReporter::WriteFault(RECERR code, std::string_view message, int line) const {
  GlobalSettings().m_debug.Fault(code, message, GetCurrentDocumentName(), m_file, line, kDFModuleTag);
}

DFTrace::DFTrace(const char* file, const char* operation, int line) : DFReporter(file, operation), m_line(line) {
  if (IsDFLogRead()) Log(Prefixed(" : ", "Start"), m_line);
}

DFTrace::~DFTrace() {
  if (std::uncaught_exceptions() == m_exceptionsAtStart) End();
}

void DFTrace::End() {
  if (!std::exchange(m_ended, true) && IsDFLogRead()) Log(Prefixed(" : ", "End"), m_line);
}
