#include <gmock/gmock.h>

#include "support/SourceTree.h"

std::filesystem::path SourceTree() { return MORVAT_SOURCE_DIR; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
