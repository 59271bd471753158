// Makes the trace module that layout detection shares with the formatter manager, and keeps hold of it.
#pragma once

#include "Util/DFTrace.h"
#include "dibrel/Log.h"

struct LogModuleHolder {
  LogModuleHolder() {
    try {
      module = DibrelCreateModule(static_cast<int>(TraceModule::Manager));
    } catch (...) {
      // Without a module there is no trace.
    }
  }

  RecLogModule* module = nullptr;
};
