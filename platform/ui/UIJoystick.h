#pragma once
// An on-screen joystick: put it on the pad's widget (with its collider); a finger pressing or
// dragging on the pad moves the `thumb` child to the finger's place, kept within `radius` pixels
// of the centre (0: half the pad's width), and position() reports that place as x and y in -1..1
// (the length of the vector is at most 1). Inside `deadZone` (a fraction of the radius) it reads 0.
// The pad follows the finger that pressed it every frame until that finger lifts, which brings it
// back to the centre.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

class UIJoystick : public eng::Component, public UIUpdatable {
 public:
  eng::ObjectRef thumb;
  float radius = 0;
  float deadZone = 0;

  glm::vec2 position() const { return position_; }
  float x() const { return position_.x; }
  float y() const { return position_.y; }
  bool isPressed() const { return pressed_; }
  float effectiveRadius() const;

  // UI camera message.
  void OnPress(bool isPressed);
  void OnDisable() override;
  void uiUpdate() override;

 private:
  void follow(glm::vec2 screen);
  void recentre();

  glm::vec2 position_{0.0f};
  bool pressed_ = false;
  int finger_ = 0;
};

}  // namespace arbook::ui
