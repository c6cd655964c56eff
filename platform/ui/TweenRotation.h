#pragma once
// Tweens the object's local rotation between two sets of Euler angles (degrees, the engine's
// Z-X-Y order): angle by angle, so a turn from 0 to 360 is one full turn; with `quaternionLerp`
// along the shortest way between the two orientations instead.
#include <glm/glm.hpp>

#include "platform/ui/Tween.h"

namespace arbook::ui {

class TweenRotation : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool quaternionLerp = false;

  // The local rotation as Euler angles, degrees.
  glm::vec3 value() const;
  void setValue(glm::vec3 eulerDegrees);

  void setStartToCurrentValue() override { from = value(); }
  void setEndToCurrentValue() override { to = value(); }

  // Turns the object from where it is to `eulerDegrees` over `duration` seconds.
  static TweenRotation& begin(eng::SceneObject& object, float duration, glm::vec3 eulerDegrees);

 protected:
  void onUpdate(float factor, bool isFinished) override;
};

}  // namespace arbook::ui
