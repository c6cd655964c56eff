#pragma once
// A UI camera for tests: "UI Root/Camera" on the UI layer (5), orthographic over a 1280 x 720
// screen, so overlays have a camera to attach to.
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

inline eng::Camera& addUICamera(eng::testing::EngineFixture& app) {
  constexpr int kUILayer = 5;
  app.engine().screen().width = 1280;
  app.engine().screen().height = 720;
  eng::SceneObject& root = app.object("UI Root");
  root.setLayer(kUILayer);
  eng::SceneObject& holder = app.object("Camera", &root);
  holder.setLayer(kUILayer);
  holder.transform().setLocalPosition({0, 0, -100});
  auto& camera = holder.addComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 360;
  camera.cullingMask = 1 << kUILayer;
  holder.addComponent<ui::UICamera>();
  return camera;
}

// The same as scene data, for scene files written by tests.
inline nlohmann::json uiRootObject() {
  return {
      {"name", "UI Root"},
      {"layer", 5},
      {"children",
       {{{"name", "Camera"},
         {"layer", 5},
         {"position", {0, 0, -100}},
         {"components",
          {{{"class", "Camera"},
            {"fields", {{"orthographic", true}, {"orthographicSize", 360}, {"cullingMask", 32}}}},
           {{"class", "UICamera"}}}}}}}};
}

}  // namespace arbook::testing
