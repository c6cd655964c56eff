/*
 * Turns an object from one set of Euler angles to another, either by blending each angle or by a
 * slerp between the two orientations.
 */
#include "platform/ui/TweenRotation.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace arbook::ui {

glm::vec3 TweenRotation::value() const {
  return transform().localEulerAngles();
}

void TweenRotation::setValue(glm::vec3 eulerDegrees) {
  transform().setLocalEulerAngles(eulerDegrees);
}

void TweenRotation::onUpdate(float factor, bool) {
  if (quaternionLerp) {
    // From 0 to 270 degrees about one axis, factor 0.5 gives 45 degrees the other way here, but
    // 135 in the angle-by-angle branch.
    glm::quat a = eng::eulerDegreesToQuat(from), b = eng::eulerDegreesToQuat(to);
    transform().setLocalRotation(glm::slerp(a, b, factor));
  } else {
    setValue(from + (to - from) * factor);
  }
}

TweenRotation& TweenRotation::begin(eng::SceneObject& object, float duration,
                                    glm::vec3 eulerDegrees) {
  TweenRotation& t = prepare<TweenRotation>(object, duration);
  // quaternionLerp is not set in begin; it stays as prepare returned it.
  t.from = t.value();
  t.to = eulerDegrees;
  t.startPrepared();
  return t;
}

REGISTER_COMPONENT_DERIVED(TweenRotation, Tween, field("from", &TweenRotation::from),
                           field("to", &TweenRotation::to),
                           field("quaternionLerp", &TweenRotation::quaternionLerp))

}  // namespace arbook::ui
