// The session origin: the AR camera and every tracked image live in its space, so moving the
// origin moves what the camera sees without touching the content.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace eng {

class ArSessionOrigin : public Component {
 public:
  ObjectRef camera;  // the AR camera (a child); the main camera when empty

  // Moves the origin so that `content` appears at the world pose (position, rotation) as seen
  // from the camera, without moving `content` itself.
  void makeContentAppearAt(Transform& content, glm::vec3 position, glm::quat rotation);

  // The AR camera's transform, or null when there is none.
  Transform* cameraTransform() const;
};

}  // namespace eng
