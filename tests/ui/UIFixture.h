#pragma once
// A headless UI rig for tests: a 1280 x 720 screen and a UI camera looking down +z, orthographic,
// so that one world unit is one pixel and the screen centre is the world origin. Widgets made
// here sit under "UI Root" on the UI layer (5) and take touches.
#include <string>

#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/EngineFixture.h"

namespace arbook::ui::testing {

// The middle of the fixture's screen, in screen pixels.
inline const glm::vec2 kCentre{640, 360};

class UIFixture : public eng::testing::EngineFixture {
 public:
  static constexpr int kUILayer = 5;

  UIFixture() {
    engine().screen().width = 1280;
    engine().screen().height = 720;
    root_ = &object("UI Root");
    root_->setLayer(kUILayer);
    eng::SceneObject& cam = object("Camera", root_);
    cam.setLayer(kUILayer);
    cam.setTag("GUICamera");
    cam.transform().setLocalPosition({0, 0, -100});
    camera_ = &cam.addComponent<eng::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 360;
    camera_->nearClipPlane = 0.1f;
    camera_->cullingMask = 1 << kUILayer;
    uiCamera_ = &cam.addComponent<UICamera>();
  }

  eng::SceneObject& root() { return *root_; }
  eng::Camera& camera() { return *camera_; }
  UICamera& uiCamera() { return *uiCamera_; }

  // A widget of kind W that takes touches, centred at a screen point.
  template <class W = UIWidget>
  W& widget(const std::string& name, glm::vec2 screen, glm::ivec2 size = {100, 40},
            eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = object(name, parent ? parent : root_);
    o.setLayer(kUILayer);
    glm::vec3 local = o.transform().parent()->inverseTransformPoint(worldAt(screen));
    o.transform().setLocalPosition(local);
    W& w = o.addComponent<W>();
    w.width = size.x;
    w.height = size.y;
    w.autoResizeBoxCollider = true;
    w.resizeCollider();
    return w;
  }
  UIButton& button(const std::string& name, glm::vec2 screen, eng::SceneObject* parent = nullptr) {
    UIWidget& w = widget<UISprite>(name, screen, {100, 40}, parent);
    return w.sceneObject().addComponent<UIButton>();
  }

  static glm::vec3 worldAt(glm::vec2 screen) { return {screen.x - 640, screen.y - 360, 0}; }

  // A finger down and up again (one frame each).
  void tap(glm::vec2 screen, int finger = 0) {
    eng::Input::touchBegin(finger, screen);
    runFrames(1);
    eng::Input::touchEnd(finger, screen);
    runFrames(1);
  }
  void press(glm::vec2 screen, int finger = 0) {
    eng::Input::touchBegin(finger, screen);
    runFrames(1);
  }
  void moveTo(glm::vec2 screen, int finger = 0) {
    eng::Input::touchMove(finger, screen);
    runFrames(1);
  }
  void release(glm::vec2 screen, int finger = 0) {
    eng::Input::touchEnd(finger, screen);
    runFrames(1);
  }

 private:
  eng::SceneObject* root_;
  eng::Camera* camera_;
  UICamera* uiCamera_;
};

}  // namespace arbook::ui::testing
