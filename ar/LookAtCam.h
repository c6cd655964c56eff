// Keeps this object facing the main camera.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace arbook {

class LookAtCam : public eng::Component {
 public:
  glm::vec3 v{0.0f, 1.0f, 0.0f};  // up direction

  void Update() override;
};

}  // namespace arbook
