#pragma once

#include <string>
#include <vector>

#include "dibrel/Format.h"
#include "dorvu/Log.h"

// Collects what is written to the store's log during a scope.
class LogCapture {
 public:
  LogCapture()
      : m_previous(L_SetLogSink([this](const _LS_LOGRECORD& record) {
          texts.emplace_back(record.text);
          if (record.isError) errors.push_back(StrFormat("%08x %s", record.code, record.text));
        })) {}
  LogCapture(const LogCapture&) = delete;
  ~LogCapture() { L_SetLogSink(m_previous); }

  std::vector<std::string> texts;   // of all records
  std::vector<std::string> errors;  // of the error records, each behind its code: "8004da23 WARNING: ..."

 private:
  L_LOGSINK m_previous;
};
