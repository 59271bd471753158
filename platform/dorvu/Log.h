// The log and error records of the store and its users. They go to a sink that the host installs.
#pragma once

#include <functional>
#include <string_view>

#include "dorvu/Types.h"

constexpr int32_t L_LOG_INDENT = 2;

// The texts are valid only during the call of the sink.
struct _LS_LOGRECORD {
  bool isError = false;
  std::string_view module;
  std::string_view source;
  int32_t line = 0;
  std::string_view text;
  RECERR code = RECERR::Ok;
  LS_OBJID object;
  int32_t indent = 0;
};

// Called on the thread that logs, for one record at a time. What it throws is dropped.
using L_LOGSINK = std::function<void(const _LS_LOGRECORD&)>;

// Returns the sink that was installed before. Without one, records are discarded.
DORVU_API L_LOGSINK L_SetLogSink(L_LOGSINK sink);

// Lets a caller skip building a text that nobody would read. Takes no lock.
DORVU_API bool L_HasLogSink();

DORVU_API void L_NewLog(std::string_view module, std::string_view source, int32_t line, std::string_view text,
                        int32_t indent = L_LOG_INDENT);

// Returns `code`.
DORVU_API RECERR L_NewError(std::string_view module, std::string_view source, int32_t line, std::string_view text,
                            RECERR code, LS_OBJID object = L_NULL_ID, int32_t indent = L_LOG_INDENT);

// Why this thread's latest failed store call failed; for the calls that return a null id.
DORVU_API RECERR L_GetLastError();
