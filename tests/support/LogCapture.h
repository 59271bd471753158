#pragma once

#include <functional>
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

// Runs an action when a record with the given text is logged for the given time: a test's way to make a store call
// fail part of the way through an operation. The records still reach the sink installed before.
class OnRecord {
 public:
  OnRecord(std::string text, std::function<void()> action, int occurrence = 1)
      : m_previous(L_SetLogSink([this, text = std::move(text), action = std::move(action),
                                 left = occurrence](const _LS_LOGRECORD& record) mutable {
          if (m_previous) m_previous(record);
          if (record.text == text && --left == 0) action();
        })) {}
  OnRecord(const OnRecord&) = delete;
  ~OnRecord() { L_SetLogSink(m_previous); }

 private:
  L_LOGSINK m_previous;
};
