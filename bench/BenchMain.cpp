// The main() of every benchmark program: registers the modules the program links (the list CMake
// writes for it, see arbook_bench), then runs its benchmarks.
#include <benchmark/benchmark.h>

namespace arbook::testing {
void registerModules();
}

int main(int argc, char** argv) {
  arbook::testing::registerModules();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
