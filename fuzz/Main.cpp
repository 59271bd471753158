// The entry that libFuzzer calls; it is built once for each target.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" __attribute__((visibility("default"))) int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MORVAT_FUZZ_TARGET({reinterpret_cast<const char*>(data), size});
  return 0;
}
