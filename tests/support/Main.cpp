#include <gmock/gmock.h>

#include <cstdlib>

#include "support/SourceTree.h"

std::filesystem::path SourceTree() { return MORVAT_SOURCE_DIR; }

int main(int argc, char** argv) {
  setenv("ZONTAK_FONTS", "pinned", /*overwrite=*/1);  // the same fonts on every machine
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
