// Engine figures: a frame of a busy scene, waiting routines, stored settings, scene loading.
#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;
using eng::testing::TempDir;

namespace {

// Gives the frame benchmark a cheap per-frame hook to call, and the scene benchmark a component
// with a field to load.
class Spinner : public Component {
 public:
  float speed = 1;
  float angle = 0;
  void Update() override { angle += speed * Time::deltaTime(); }
};

class Waiter : public Component {
 public:
  // 1e9 seconds is over 31 years, so no routine resumes during a run and only the cost of waiting
  // is measured.
  Routine waitLong() { co_await waitSeconds(1e9); }
};

}  // namespace

// Registration lets the scene file below name the class and set its speed.
REGISTER_PROGRAM_COMPONENT(Spinner, field("speed", &Spinner::speed))
REGISTER_PROGRAM_COMPONENT(Waiter)

// 1,000 objects with 2,000 components that all have a per-frame hook.
static void BM_FrameOf1000Objects(benchmark::State& state) {
  EngineFixture f;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = f.object("Object" + std::to_string(i));
    o.addComponent<Spinner>();
    o.addComponent<Spinner>();
  }
  // Two untimed frames first, so that work done only at the start stays out of the figure.
  f.runFrames(2);
  for (auto _ : state) f.engine().frame();
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

static void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  EngineFixture f;
  Waiter& w = f.add<Waiter>("Waiter");
  // All 10,000 routines belong to one component, so the count of objects adds little to the frame.
  for (int i = 0; i < 10000; ++i) w.startRoutine(w.waitLong());
  f.runFrames(2);
  for (auto _ : state) f.engine().frame();
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

static void BM_SettingsWrite(benchmark::State& state) {
  TempDir dir;
  StoredSettings s(dir.path() / "settings.db");
  long long i = 0;
  // The value grows with each pass, so no write repeats the one before.
  for (auto _ : state) s.setInt("Spidercounter", ++i);
}
// Runs five times and reports only the aggregates, such as mean and deviation, since single runs
// can vary.
BENCHMARK(BM_SettingsWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_SettingsRead(benchmark::State& state) {
  // Declared before the settings, so it is destroyed after them.
  TempDir dir;
  StoredSettings s(dir.path() / "settings.db");
  s.setString("InsectName", "Hornet");
  // Keeps the compiler from discarding the unused result.
  for (auto _ : state) benchmark::DoNotOptimize(s.getString("InsectName"));
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

static void BM_LoadSceneOf500Objects(benchmark::State& state) {
  TempDir dir;
  nlohmann::json objects = nlohmann::json::array();
  // Object i stands at x = i with speed i, so object 3 is at (3, 0, 0) with speed 3.
  for (int i = 0; i < 500; ++i)
    objects.push_back({{"name", "Object" + std::to_string(i)},
                       {"position", {i, 0, 0}},
                       {"components", {{{"class", "Spinner"}, {"fields", {{"speed", i}}}}}}});
  std::filesystem::create_directories(dir.path() / "content/scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine reads it.
  std::ofstream(dir.path() / "content/scenes/Big.json")
      << nlohmann::json{{"objects", objects}}.dump();
  EngineFixture f(dir.path() / "content");
  for (auto _ : state) {
    if (!f.engine().loadSceneNow("Big")) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);
