#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("ZONTAK_FONTS", "pinned", /*overwrite=*/1);  // the same fonts on every machine
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
