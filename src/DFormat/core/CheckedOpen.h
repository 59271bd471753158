// An open store object whose closing is checked. When a failure leaves the scope first, it is closed silently, or,
// where the operation that opened it says so, left open: such an operation undoes nothing of what a failure
// interrupts, and the store only counts the opens.
#pragma once

#include <utility>

#include "Util/DFTrace.h"

class [[nodiscard]] CheckedOpen {
 public:
  using Call = RECERR (*)(LS_OBJID);
  enum class OnFailure { Close, LeaveOpen };
  static constexpr OnFailure kLeaveOpen = OnFailure::LeaveOpen;

  // For an object that an add or insert call left open.
  CheckedOpen(const DFReporter& reporter, LS_OBJID id, Call close, OnFailure onFailure = OnFailure::Close)
      : m_reporter(reporter), m_id(id), m_close(close), m_onFailure(onFailure) {}
  CheckedOpen(const DFReporter& reporter, LS_OBJID id, Call open, Call close, const char* openText,
              int line = __builtin_LINE())
      : m_reporter(reporter), m_id(id), m_close(close) {
    reporter.Check(open(id), openText, line);
  }
  CheckedOpen(const DFReporter& reporter, LS_OBJID id, Call open, Call close, const char* openText, OnFailure onFailure,
              int line = __builtin_LINE())
      : CheckedOpen(reporter, id, open, close, openText, line) {
    m_onFailure = onFailure;
  }
  CheckedOpen(const CheckedOpen&) = delete;
  ~CheckedOpen() {
    if (m_close && m_onFailure == OnFailure::Close) m_close(m_id);
  }

  void Close(const char* callText, int line = __builtin_LINE()) {
    m_reporter.Check(std::exchange(m_close, nullptr)(m_id), callText, line);
  }

 private:
  DFReporter m_reporter;
  LS_OBJID m_id;
  Call m_close;
  OnFailure m_onFailure = OnFailure::Close;
};
