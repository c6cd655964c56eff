/*
 * Orbits its object around the target, one small rotation per frame.
 */
#include "minigames/SharkTomatic.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void SharkTomatic::Start() {
  if (!vrCamera)
    if (eng::ObjectRef rig = eng::find("VRCamera"))
      vrCamera = rig->getComponentInChildren<eng::Camera>(true);
}

void SharkTomatic::Update() {
  // The depth is checked every frame, so the circling pauses and resumes with the camera's depth.
  if (!vrCamera || vrCamera->depth != 0 || !target) return;
  // Scaled by the frame time: at speed 1 a full circle takes 18 seconds at any frame rate.
  transform().rotateAround(target->transform().position(), glm::vec3(0, 1, 0),
                           speed * 20 * eng::Time::deltaTime());
}

REGISTER_COMPONENT(SharkTomatic, field("target", &SharkTomatic::target),
                   field("speed", &SharkTomatic::speed), field("vrCamera", &SharkTomatic::vrCamera))

}  // namespace arbook
