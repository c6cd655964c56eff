// Audio figures on the virtual backend: a frame with 64 audio objects playing and fading (target:
// under 50 us), and a play by name once the pool is warm (target: under 5 us).
#include <benchmark/benchmark.h>

#include "audio/AudioLogic.h"
#include "tests/audio/AudioFixture.h"

using arbook::AudioLogic;
using arbook::Channel;
using arbook::testing::AudioFixture;

namespace {

constexpr int kObjects = 64;
constexpr double kEndless = 1e6;  // seconds: no clip or fade ends during a run

// The frame's work with 64 objects that only play (the engine's own share of a frame).
void BM_FrameOf64PlayingObjects(benchmark::State& state) {
  AudioFixture a({.maxAudioSources = kObjects});
  a.addClip("Loop", kEndless);
  for (int i = 0; i < kObjects; ++i) AudioLogic::Play("Loop", 0, true);
  a.frames(2);
  for (auto _ : state) a.fixture().engine().frame();
}
BENCHMARK(BM_FrameOf64PlayingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameOf64FadingObjects(benchmark::State& state) {
  AudioFixture a({.maxAudioSources = kObjects});
  a.addClip("Loop", kEndless);
  for (int i = 0; i < kObjects; ++i) AudioLogic::Play("Loop", 0, true);
  AudioLogic::FadeVolume(Channel::Fx, 0.1f, float(kEndless / 10));
  a.frames(2);
  for (auto _ : state) a.fixture().engine().frame();
  state.counters["fading"] =
      double(std::count_if(a.logic().usedObjects().begin(), a.logic().usedObjects().end(),
                           [](const eng::Ref<arbook::AudioObj>& o) { return o && o->IsFading(); }));
}
BENCHMARK(BM_FrameOf64FadingObjects)->Unit(benchmark::kMicrosecond);

// A play by name in a library of 50 clips, the pool holding 64 idle objects. Every 64 plays the
// objects are stopped and released, untimed.
void BM_PlayByNameWarmPool(benchmark::State& state) {
  AudioFixture a({.maxAudioSources = kObjects});
  for (int i = 0; i < 50; ++i) a.addClip("Clip" + std::to_string(i), 10.0);
  a.frames(1);
  int played = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AudioLogic::Play("Clip17", 0.1f, false));
    if (++played == kObjects) {
      state.PauseTiming();
      AudioLogic::StopAllAudio(false);
      a.frames(1);
      played = 0;
      state.ResumeTiming();
    }
  }
  state.counters["poolSize"] = a.logic().CounterSource();
}
BENCHMARK(BM_PlayByNameWarmPool)->Unit(benchmark::kMicrosecond);

}  // namespace
