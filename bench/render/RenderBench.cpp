// One frame of an open explore view with its creature (the hornet's scene) at 1280 x 720, drawn
// offscreen by OpenGL on Mesa's software renderer. Targets: under 16 ms a frame drawn, under 1 ms
// to build the frame's draw list on the CPU. Each benchmark reports the frame's draw calls.
#include <benchmark/benchmark.h>

#include "explore/ModeController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/egl/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// The hornet's scene with its explore view open, drawn offscreen; null when it cannot be made.
std::unique_ptr<eng::testing::EngineFixture> openExploreView(benchmark::State& state) {
  eng::Log::setEcho(false);
  auto fixture = std::make_unique<eng::testing::EngineFixture>();
  eng::Engine& engine = fixture->engine();
  engine.screen().width = 1280;
  engine.screen().height = 720;
  if (!eng::useOffscreenRenderer(engine)) {
    state.SkipWithError("no OpenGL 3.3 through EGL");
    return nullptr;
  }
  if (!engine.loadSceneNow("Hornet")) {
    state.SkipWithError("the Hornet scene did not load");
    return nullptr;
  }
  fixture->runFrames(2);
  eng::SceneObject& view = *engine.findPath("ExploreView");
  view.findChild("ExploreSwitch")->getComponent<arbook::ModeController>()->OnChangeMode(true);
  fixture->runSeconds(2);  // the view's panels have faded in
  return fixture;
}

void reportDrawCalls(benchmark::State& state) {
  const eng::DrawList& frame = eng::RenderSystem::current()->lastFrame();
  state.counters["drawCalls"] = double(frame.drawCallCount());
  state.counters["passes"] = double(frame.passes.size());
}

void BM_BuildDrawList(benchmark::State& state) {
  auto fixture = openExploreView(state);
  if (!fixture) return;
  eng::RenderSystem& render = *eng::RenderSystem::current();
  for (auto _ : state) {
    eng::DrawList frame;
    frame.screenWidth = 1280, frame.screenHeight = 720;
    eng::buildDrawList(fixture->engine(), render, frame);
    benchmark::DoNotOptimize(frame.passes.data());
  }
  reportDrawCalls(state);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The whole frame: the app's updates, the draw list and OpenGL drawing it (glFinish through the
// read-back of one pixel, so the software renderer's work is counted).
void BM_DrawExploreFrame(benchmark::State& state) {
  auto fixture = openExploreView(state);
  if (!fixture) return;
  eng::RenderSystem& render = *eng::RenderSystem::current();
  for (auto _ : state) {
    fixture->engine().frame();
    benchmark::DoNotOptimize(render.readScreen({640, 360, 1, 1}));
  }
  reportDrawCalls(state);
}
BENCHMARK(BM_DrawExploreFrame)->Unit(benchmark::kMillisecond);

}  // namespace
