// The animation update of a frame with 50 battle characters' animators, each walking at a
// changing pace and attacking now and then. Target: under 200 µs a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/Registry.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

void BM_FiftyAnimatorsInAFrame(benchmark::State& state) {
  eng::testing::EngineFixture f;
  std::vector<Animator*> animators;
  GlobalRefContext refs;
  for (int i = 0; i < 50; ++i) {
    Animator& a = f.object("Creature" + std::to_string(i)).addComponent<Animator>();
    Registry::setField(a, "controller", "Animators/BattleCharacter", refs);
    a.applyRootMotion = true;
    animators.push_back(&a);
  }
  AnimatorSystem& system = *AnimatorSystem::current();
  const float dt = 1.0f / 60;
  int frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < animators.size(); ++i) {
      Animator& a = *animators[i];
      a.setFloat("forward", 0.5f + 0.5f * std::sin(static_cast<float>(frame + i) * 0.05f), 0.1f,
                 dt);
      a.setBool("attack", (frame + static_cast<int>(i)) % 90 == 0);
    }
    system.animate(dt);
    ++frame;
  }
  state.counters["animators"] = static_cast<double>(system.animatorCount());
}
BENCHMARK(BM_FiftyAnimatorsInAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
