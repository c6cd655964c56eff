#pragma once
// Tweens the object's local scale; with `updateTable` the table above it re-lays its rows as the
// scale changes (an entry that grows pushes the next ones down).
#include <glm/glm.hpp>

#include "platform/ui/Tween.h"

namespace arbook::ui {

class TweenScale : public Tween {
 public:
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};
  bool updateTable = false;

  glm::vec3 value() const;
  void setValue(glm::vec3 scale);

  void setStartToCurrentValue() override { from = value(); }
  void setEndToCurrentValue() override { to = value(); }

  // Scales the object from where it is to `scale` over `duration` seconds.
  static TweenScale& begin(eng::SceneObject& object, float duration, glm::vec3 scale);

 protected:
  void onUpdate(float factor, bool isFinished) override;
};

}  // namespace arbook::ui
