// A redaction tries every one of its steps even when one fails, so that a failure keeps nothing else readable, and
// reports the first failure once all have been tried.
#pragma once

#include <optional>

#include "dibrel/Result.h"

class RedactionFailures {
 public:
  void Note(RECERR code) {
    if (Failed(code) && !m_first) m_first = code;
  }

  template <class Step>
  void Attempt(Step&& step) {
    try {
      step();
    } catch (RECERR code) {
      Note(code);
    }
  }

  bool Any() const { return m_first.has_value(); }
  void ThrowFirst() const {
    if (m_first) throw *m_first;
  }

 private:
  std::optional<RECERR> m_first;
};
