// One frame of a battle match on one device: two characters with brains, self-playing controls,
// senses, the rig, look-at and injury IK, animation and physics, from the shipped arena scene.
// Target: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "battle/SingleDeviceMatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
  eng::testing::EngineFixture f;
  if (!f.engine().loadSceneNow("BattleArena")) {
    state.SkipWithError("the arena scene did not load");
    return;
  }
  f.runFrames(120);  // both characters spawned, walking in
  int frames = 0;
  for (auto _ : state) {
    f.engine().frame();
    // A fight lasts about 35 s; start a fresh one before it ends so every frame is a fighting one.
    if (++frames == 1800) {
      state.PauseTiming();
      f.engine().loadSceneNow("BattleArena");
      f.runFrames(120);
      eng::Log::clear();
      frames = 0;
      state.ResumeTiming();
    }
  }
  auto* match = f.engine().findObjectOfType<arbook::SingleDeviceMatch>();
  state.counters["characters"] = match && match->player(1) && match->player(2) ? 2 : 0;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
