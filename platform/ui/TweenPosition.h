#pragma once
// Tweens the object's local position (or its world position with `worldSpace`).
#include <glm/glm.hpp>

#include "platform/ui/Tween.h"

namespace arbook::ui {

class TweenPosition : public Tween {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool worldSpace = false;

  glm::vec3 value() const;
  void setValue(glm::vec3 position);

  void setStartToCurrentValue() override { from = value(); }
  void setEndToCurrentValue() override { to = value(); }

  // Moves the object from where it is to `position` (local) over `duration` seconds.
  static TweenPosition& begin(eng::SceneObject& object, float duration, glm::vec3 position,
                              bool worldSpace = false);

 protected:
  void onUpdate(float factor, bool isFinished) override;
};

}  // namespace arbook::ui
