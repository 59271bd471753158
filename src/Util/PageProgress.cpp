/*
 * Turns a run's step into a percentage for its callback and remembers any nonzero answer as a
 * request to stop.
 */
#include "Util/PageProgress.h"

int DontDoAnything(int /*percent*/, void* /*context*/) { return 0; }

bool UpdateProgress(PageProgress& progress, uint32_t step) {
  progress.step = step;
  // Step 10 of 40 reports 25, and fractions are dropped. A later zero answer does not clear the
  // flag.
  if (progress.callback(static_cast<int>(step * 100 / progress.total), progress.context) != 0) progress.stopped = true;
  return progress.stopped;
}
