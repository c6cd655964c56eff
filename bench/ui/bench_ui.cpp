// One frame of UI update with 500 widgets and 300 running tweens (target: under 200 us).
//   BM_UIFrame            the UI system's after-updates work (tweens, motion, layout, anchors)
//   BM_UIFrameWithInput   the same plus the input phase (event dispatch, no finger down)
//   BM_UIFrameWithFinger  the same with one finger held on a button (picking every frame it moves)
#include <benchmark/benchmark.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace arbook::ui;

constexpr int kWidgets = 500;
constexpr int kTweens = 300;
constexpr int kUILayer = 5;

// A UI camera, a panel and 500 widgets (sprites, labels and buttons), 300 of them with a looping
// tween of one of the five kinds.
struct Scene {
  eng::testing::EngineFixture fx;
  UISystem* ui = nullptr;

  Scene() {
    eng::Log::setEcho(false);
    eng::SceneObject& cam = fx.object("Camera");
    cam.setLayer(kUILayer);
    cam.transform().setPosition({0, 0, -100});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 360;
    camera.cullingMask = 1 << kUILayer;
    cam.addComponent<UICamera>();
    eng::SceneObject& panelObject = fx.object("Panel");
    panelObject.setLayer(kUILayer);
    panelObject.addComponent<UIPanel>();
    for (int i = 0; i < kWidgets; ++i) {
      eng::SceneObject& o = fx.object("W" + std::to_string(i), &panelObject);
      o.setLayer(kUILayer);
      o.transform().setLocalPosition(
          {static_cast<float>(i % 25) * 50 - 600, static_cast<float>(i / 25) * 35 - 340, 0});
      UIWidget* w;
      if (i % 10 == 0) {
        auto& label = o.addComponent<UILabel>();
        label.text = "Label " + std::to_string(i);
        w = &label;
      } else {
        w = &o.addComponent<UISprite>();
      }
      w->width = 40;
      w->height = 30;
      if (i % 5 == 1) {
        w->autoResizeBoxCollider = true;
        w->resizeCollider();
        o.addComponent<UIButton>();
      }
      if (i < kTweens) addTween(o, i % 5);
    }
    fx.runFrames(2);  // everything started
    ui = UISystem::current();
  }

  static void addTween(eng::SceneObject& o, int kind) {
    Tween* t = nullptr;
    switch (kind) {
      case 0: {
        auto& a = o.addComponent<TweenAlpha>();
        a.from = 0, a.to = 1;
        t = &a;
        break;
      }
      case 1: {
        auto& p = o.addComponent<TweenPosition>();
        p.from = o.transform().localPosition(), p.to = p.from + glm::vec3(10, 5, 0);
        t = &p;
        break;
      }
      case 2: {
        auto& s = o.addComponent<TweenScale>();
        s.from = glm::vec3(0.5f), s.to = glm::vec3(1.5f);
        t = &s;
        break;
      }
      case 3: {
        auto& c = o.addComponent<TweenColor>();
        c.from = {1, 0, 0, 1}, c.to = {0, 0, 1, 1};
        t = &c;
        break;
      }
      default: {
        auto& r = o.addComponent<TweenRotation>();
        r.to = {0, 0, 90};
        t = &r;
        break;
      }
    }
    t->style = TweenStyle::PingPong;
    t->duration = 0.5f + static_cast<float>(kind) * 0.1f;
  }

  // Moves the clock on by one frame without running the rest of the engine's frame.
  void tick() {
    eng::TimeState& time = fx.engine().timeState();
    time.unscaledDeltaTime = time.deltaTime = 1.0 / 60.0;
    time.unscaledTime += 1.0 / 60.0;
    time.time += 1.0 / 60.0;
    ++time.frameCount;
  }
};

void BM_UIFrame(benchmark::State& state) {
  Scene scene;
  if (scene.ui->memberCount(UIPhase::Tweens) != static_cast<std::size_t>(kTweens))
    state.SkipWithError("the tweens are not all running");
  for (auto _ : state) {
    scene.tick();
    scene.ui->update();
  }
  state.counters["widgets"] = static_cast<double>(scene.ui->widgets().size());
  state.counters["tweens"] = static_cast<double>(scene.ui->memberCount(UIPhase::Tweens));
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

void BM_UIFrameWithInput(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.tick();
    scene.ui->input();
    scene.ui->update();
  }
}
BENCHMARK(BM_UIFrameWithInput)->Unit(benchmark::kMicrosecond);

void BM_UIFrameWithFinger(benchmark::State& state) {
  Scene scene;
  eng::Input::touchBegin(0, {640 - 550, 360 - 340});
  int step = 0;
  for (auto _ : state) {
    eng::Input::touchMove(0, {640 - 550 + static_cast<float>(step++ % 2), 360 - 340});
    scene.tick();
    scene.ui->input();
    scene.ui->update();
  }
}
BENCHMARK(BM_UIFrameWithFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
