// Who writes a record to the store's log:
//
//   constexpr LogSource kLog{"ROD", "ReadOrder/ROD"};
//   kLog.Log("Begin ROD");
#pragma once

#include <string_view>

#include "dibrel/Result.h"

struct LogSource {
  void Log(std::string_view text, int line = __builtin_LINE()) const;
  void Error(std::string_view text, RECERR code, int line = __builtin_LINE()) const;

  const char* module;
  const char* file;
};
