// The progress of a document format run. The range from 0 to 100 is cut into segments, one for each step of the run;
// a step opens its segment and counts its own units of work. A stop is thrown as `RECERR::Stopped`.
#pragma once

#include <cstdint>

#include "morvat/Progress.h"

// The length of each segment. They add up to 100.
struct DFProgressShares {
  static DFProgressShares For(uint32_t formatFlags);

  uint16_t start = 0;
  uint16_t reading = 0;
  uint16_t preprocess = 0;
  uint16_t styles = 0;
  uint16_t headerFooter = 0;
  uint16_t margins = 0;
  uint16_t headings = 0;
  uint16_t postprocess = 0;
  uint16_t finish = 0;

  bool operator==(const DFProgressShares&) const = default;
};

struct DFProgress {
  static constexpr uint16_t kComplete = 100;

  // Both forget an earlier stop and report the segment's start. The first begins where the current segment ends.
  void OpenSegment(uint32_t steps, uint16_t share) { OpenRange(steps, end, end + share); }
  void OpenRange(uint32_t steps, uint16_t from, uint16_t to);
  // Calls the callback even when quiet.
  void SetPosition(uint32_t position);

  ProgressCallback callback = DontDoAnything;
  void* context = nullptr;
  bool quiet = false;
  uint32_t total = 100;
  uint32_t count = 0;
  uint16_t start = 0;
  uint16_t end = kComplete;
  int32_t last = 0;
  bool stop = false;
};

// Calls the callback only when the position grows.
void ReportProgress(DFProgress& progress, uint32_t steps);
