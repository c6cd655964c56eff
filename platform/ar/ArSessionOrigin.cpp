#include "platform/ar/ArSessionOrigin.h"

#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace eng {

void ArSessionOrigin::makeContentAppearAt(Transform& content, glm::vec3 position,
                                          glm::quat rotation) {
  // The camera moves with the origin. For the content to sit, relative to the moved camera, where
  // the pose was relative to the camera before, the origin is carried by the motion M that takes
  // the pose onto the content: M = content * pose^-1.
  const glm::quat turn = content.rotation() * glm::inverse(rotation);
  const glm::vec3 shift = content.position() - turn * position;
  Transform& origin = transform();
  origin.setPositionAndRotation(turn * origin.position() + shift, turn * origin.rotation());
}

Transform* ArSessionOrigin::cameraTransform() const {
  if (SceneObject* own = camera.get()) return &own->transform();
  if (Camera* main = Camera::main()) return &main->transform();
  return nullptr;
}

REGISTER_COMPONENT(ArSessionOrigin, field("camera", &ArSessionOrigin::camera));

}  // namespace eng
