#pragma once
// A rig for the mini-games: the UI test rig (1280 x 720, a UI camera) plus the main camera two
// units behind the origin looking along +z, so the screen centre looks at whatever stands at the
// origin, and a few makers for the pieces the games are built of.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIJoystick.h"
#include "tests/ui/UIFixture.h"

namespace arbook::testing {

class MinigameRig : public ui::testing::UIFixture {
 public:
  static constexpr glm::vec2 kCentre{640, 360};

  MinigameRig() {
    eng::SceneObject& eye = object("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -2});
    mainCamera = &eye.addComponent<eng::Camera>();
    mainCamera->cullingMask = ~(1 << kUILayer);
  }

  // A state machine with the flight and touch parameters, its base layer holding the named
  // states (each with a clip of that name and length 1 s).
  static eng::AnimatorControllerRef controller(const std::string& name,
                                               std::initializer_list<const char*> states) {
    nlohmann::json clips = nlohmann::json::object(), list = nlohmann::json::array();
    for (const char* s : states) {
      clips[s] = {{"length", 1.0}, {"wrapMode", "Loop"}};
      list.push_back({{"name", s}, {"clip", s}});
    }
    nlohmann::json description = {{"parameters",
                                   {{{"name", "isFlying"}, {"type", "Bool"}},
                                    {{"name", "isTouched"}, {"type", "Bool"}},
                                    {{"name", "Distance"}, {"type", "Float"}}}},
                                  {"clips", clips},
                                  {"layers", {{{"name", "Base Layer"}, {"states", list}}}}};
    auto made = eng::AnimatorController::fromJson(description);
    made->setName(name);
    return made;
  }

  // A body the main camera's centre ray hits: a sphere tagged "touchCollider" at the origin.
  eng::SphereCollider& touchArea(eng::SceneObject& parent) {
    eng::SceneObject& area = object("TouchArea", &parent);
    area.setTag("touchCollider");
    auto& sphere = area.addComponent<eng::SphereCollider>();
    sphere.radius = 0.3f;
    return sphere;
  }

  // The on-screen joystick, a 200-pixel pad centred at (200, 200).
  ui::UIJoystick& joystick() {
    ui::UIWidget& pad = widget("Joystick", {200, 200}, {200, 200});
    return pad.sceneObject().addComponent<ui::UIJoystick>();
  }
  // Holds the joystick's finger at (x, y) of the stick, each in -1..1.
  void holdStick(glm::vec2 stick) { press(glm::vec2(200, 200) + stick * 100.0f, kStickFinger); }
  void releaseStick() { release({200, 200}, kStickFinger); }

  eng::AudioSource& source(eng::SceneObject& on, double seconds) {
    auto& s = on.addComponent<eng::AudioSource>();
    s.setClip(eng::AudioClip::silent("clip", static_cast<std::int64_t>(seconds * 44100)));
    return s;
  }

  void tapCentre() { tap(kCentre, kTapFinger); }

  eng::Camera* mainCamera = nullptr;
  static constexpr int kTapFinger = 0;
  static constexpr int kStickFinger = 1;
};

}  // namespace arbook::testing
