// The progress of one page run.
#pragma once

#include <cstdint>

#include "morvat/Progress.h"

struct PageProgress {
  ProgressCallback callback = DontDoAnything;
  uint32_t total = 100;
  uint32_t step = 0;
  bool stopped = false;  // stays set until the next run clears it
  void* context = nullptr;
};

// Reports the step to the callback. True when the run is to stop.
bool UpdateProgress(PageProgress& progress, uint32_t step);
