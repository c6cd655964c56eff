/*
 * Start places the object on its anchor, then Update closes part of the remaining distance and
 * angle each frame, which smooths jumps in the anchor's pose. Losing the anchor ends the
 * component.
 */
#include "ar/MarkerAnchor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

glm::quat MarkerAnchor::yawOnly(glm::quat rotation) {
  glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // Looking straight up or down, the up vector still tells the heading.
  if (std::abs(forward.y) > 0.999f) forward = rotation * glm::vec3(0.0f, forward.y > 0 ? -1 : 1, 0);
  // Zero yaw faces +Z: a forward of (1, 0, 0) gives atan2(1, 0), a 90 degree turn.
  const float yaw = std::atan2(forward.x, forward.z);
  return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

void MarkerAnchor::Start() {
  // Replaces an anchor assigned earlier, so another one has to be set after Start.
  anchor = sceneObject();
  eng::Transform& anchorTransform = anchor->transform();
  // The anchor is this object itself here; the trackers point it elsewhere later.
  if (lockToAnchor && &anchorTransform != &transform()) transform().setParent(&anchorTransform);
  transform().setRotation(anchorTransform.rotation());
  transform().setPosition(anchorTransform.position());
}

void MarkerAnchor::Update() {
  eng::SceneObject* target = anchor.get();
  if (!target || target->destroyed()) {
    eng::Log::info("MarkerAnchor has no anchor");
    // Only this component is destroyed, and the return keeps the code below from using the lost
    // target.
    eng::destroy(this);
    return;
  }
  // The shares grow with frame time: at 0.02 s the position covers 0.04 of the gap and the
  // rotation 0.9. Capping them at 1 stops a long frame from overshooting.
  const float dt = float(eng::Time::deltaTime());
  const glm::quat goal =
      lockToWorldY ? yawOnly(target->transform().rotation()) : target->transform().rotation();
  if (!lockToAnchor)
    transform().setPosition(glm::mix(transform().position(), target->transform().position(),
                                     std::min(1.0f, 2.0f * dt)));
  transform().setRotation(glm::slerp(transform().rotation(), goal, std::min(1.0f, 45.0f * dt)));
}

REGISTER_COMPONENT(MarkerAnchor, field("anchor", &MarkerAnchor::anchor),
                   field("lockToAnchor", &MarkerAnchor::lockToAnchor),
                   field("lockToWorldY", &MarkerAnchor::lockToWorldY));

}  // namespace arbook
