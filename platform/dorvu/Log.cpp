#include "dorvu/Log.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

struct Log {
  std::recursive_mutex mutex;
  L_LOGSINK sink;
  std::atomic<bool> hasSink = false;
};

// Never destroyed: other libraries log while they are unloaded.
Log& TheLog() {
  static Log* const log = new Log;
  return *log;
}

void Write(const _LS_LOGRECORD& record) {
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  try {
    if (log.sink) log.sink(record);
  } catch (...) {
    // A failing log changes nothing for the caller, who may be handling a failure itself.
  }
}

}  // namespace

L_LOGSINK L_SetLogSink(L_LOGSINK sink) {
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  log.hasSink = sink != nullptr;
  return std::exchange(log.sink, std::move(sink));
}

bool L_HasLogSink() { return TheLog().hasSink; }

void L_NewLog(std::string_view module, std::string_view source, int32_t line, std::string_view text, int32_t indent) {
  Write({false, module, source, line, text, RECERR::Ok, L_NULL_ID, indent});
}

RECERR L_NewError(std::string_view module, std::string_view source, int32_t line, std::string_view text, RECERR code,
                  LS_OBJID object, int32_t indent) {
  Write({true, module, source, line, text, code, object, indent});
  return code;
}
