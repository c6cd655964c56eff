// The main() of every test program: registers the modules the program links (the list CMake
// writes for it, see arbook_test), then runs its tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arbook::testing {
void registerModules();
}

int main(int argc, char** argv) {
  arbook::testing::registerModules();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
