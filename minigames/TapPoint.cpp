/*
 * Logs what lies under the first finger on the insect display and changes nothing in the scene.
 */
#include "minigames/TapPoint.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Physics.h"

namespace arbook {

void TapPoint::Start() {
  if (!insectCamera)
    if (eng::ObjectRef holder = eng::findWithTag("InsectCamera"))
      insectCamera = holder->getComponent<eng::Camera>();
}

void TapPoint::Update() {
  const std::vector<eng::Touch>& fingers = eng::Input::fingers();
  // Only the first finger counts, and only in frames where its phase equals `touchPhase` exactly.
  if (fingers.empty() || fingers.front().phase != touchPhase || !insectCamera) return;
  const eng::Camera& camera = *insectCamera;
  glm::vec2 at = fingers.front().position;
  // The ray starts on the near plane under the finger and runs parallel to the camera's forward
  // axis.
  glm::vec3 origin = camera.screenToWorldPoint(glm::vec3(at, camera.nearClipPlane));
  eng::RaycastHit hit;
  bool touched = eng::Physics::raycast(origin, camera.transform().forward(), hit);
  // A miss is logged as distance 0.
  eng::Log::info("Touch Works! " + std::to_string(touched ? hit.distance : 0.0f));
  if (touched && hit.sceneObject()) eng::Log::info("Touched " + hit.sceneObject()->name());
}

REGISTER_COMPONENT(TapPoint, field("touchPhase", &TapPoint::touchPhase),
                   field("insectCamera", &TapPoint::insectCamera))

}  // namespace arbook
