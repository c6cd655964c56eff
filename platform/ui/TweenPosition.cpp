/*
 * Moves an object along a straight line: each update blends from and to by the factor and writes
 * the result in the space that worldSpace picks.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace arbook::ui {

glm::vec3 TweenPosition::value() const {
  return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(glm::vec3 position) {
  if (worldSpace)
    transform().setPosition(position);
  else
    transform().setLocalPosition(position);
}

void TweenPosition::onUpdate(float factor, bool) {
  // The factor is not clamped here: 1.2 between 0 and 10 gives 12.
  setValue(from + (to - from) * factor);
}

TweenPosition& TweenPosition::begin(eng::SceneObject& object, float duration, glm::vec3 position,
                                    bool worldSpace) {
  TweenPosition& t = prepare<TweenPosition>(object, duration);
  // Set before value() is called, since value() reads it; otherwise from could be taken in the
  // wrong space.
  t.worldSpace = worldSpace;
  t.from = t.value();
  t.to = position;
  t.startPrepared();
  return t;
}

REGISTER_COMPONENT_DERIVED(TweenPosition, Tween, field("from", &TweenPosition::from),
                           field("to", &TweenPosition::to),
                           field("worldSpace", &TweenPosition::worldSpace))

}  // namespace arbook::ui
