#include "minigames/CreatureTouch.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace arbook {

bool creatureTouchBegan() {
  const std::vector<eng::Touch>& fingers = eng::Input::fingers();
  if (fingers.empty()) return false;
  const eng::Touch& first = fingers.front();
  if (first.phase != eng::TouchPhase::Began || eng::Input::isTouchOverUI(first.fingerId))
    return false;
  eng::Camera* camera = eng::Camera::main();
  eng::RaycastHit hit;
  // Only what the camera shows can be tapped: the explore view's display models and touch
  // areas stand in the same world on layers the camera does not draw.
  if (!camera || !eng::Physics::raycastFromScreen(*camera, first.position, hit, eng::kInfinity,
                                                  camera->cullingMask & eng::kDefaultRaycastLayers))
    return false;
  return hit.collider && hit.collider->compareTag(kTouchColliderTag);
}

}  // namespace arbook
