// One frame of an open explore view (the hornet's scene) with every tween of the view running at
// once: panels, buttons, bars, title, hot spots, pointers and hearts. Target: under 300 us a frame.
#include <benchmark/benchmark.h>

#include "explore/ModeController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Tween.h"
#include "tests/support/EngineFixture.h"

namespace {

using arbook::ModeController;
using arbook::ui::Tween;

// Starts every tween of the view again from its beginning, as long-running loops, so that each
// benchmarked frame advances all of them.
void runEveryTween(eng::SceneObject& view) {
  for (Tween* t : Tween::below(view)) {
    t->style = arbook::ui::TweenStyle::PingPong;
    t->delay = 0;
    t->duration = 1;
    t->playForward();
  }
}

void BM_OpenExploreViewFrame(benchmark::State& state) {
  eng::Log::setEcho(false);
  eng::testing::EngineFixture fixture;
  if (!fixture.engine().loadSceneNow("Hornet")) {
    state.SkipWithError("the Hornet scene did not load");
    return;
  }
  fixture.runFrames(2);
  eng::SceneObject& view = *fixture.engine().findPath("ExploreView");
  view.findChild("ExploreSwitch")->getComponent<ModeController>()->OnChangeMode(true);
  fixture.runFrames(1);
  runEveryTween(view);
  state.counters["tweens"] = static_cast<double>(Tween::below(view).size());
  for (auto _ : state) fixture.engine().frame();
}
BENCHMARK(BM_OpenExploreViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
