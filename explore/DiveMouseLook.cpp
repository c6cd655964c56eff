/*
 * Adds up one finger's movement into a yaw and a pitch and writes them as the object's local
 * angles. Both start at zero, so the first drag replaces any rotation the object had, including
 * roll.
 */
#include "explore/DiveMouseLook.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"

namespace arbook {

void DiveMouseLook::Update() {
  const auto& fingers = eng::Input::fingers();
  if (fingers.size() != 1 || fingers[0].phase != eng::TouchPhase::Moved) return;
  glm::vec2 moved = fingers[0].deltaPosition;
  yaw_ += moved.x * sensitivityX;
  // Limiting the stored pitch itself means a drag back from a limit works at once. At 0.2, a
  // movement of 50 pixels changes the pitch by 10 degrees.
  pitch_ = std::clamp(pitch_ - moved.y * sensitivityY, minimumY, maximumY);
  transform().setLocalEulerAngles({pitch_, yaw_, 0.0f});
}

REGISTER_COMPONENT(DiveMouseLook, field("sensitivityX", &DiveMouseLook::sensitivityX),
                   field("sensitivityY", &DiveMouseLook::sensitivityY),
                   field("minimumY", &DiveMouseLook::minimumY),
                   field("maximumY", &DiveMouseLook::maximumY))

}  // namespace arbook
