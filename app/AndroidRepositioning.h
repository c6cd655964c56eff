#pragma once
// Puts a UI element at the platform's place: its local position becomes `repositionValue` on
// creation.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace arbook {

class AndroidRepositioning : public eng::Component {
 public:
  glm::vec3 repositionValue{0.0f};

  void Awake() override;
};

}  // namespace arbook
