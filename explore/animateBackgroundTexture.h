#pragma once
// Scrolls a UI texture: its UV rectangle moves by animRate x frame time x 0.5 every frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace arbook {

class animateBackgroundTexture : public eng::Component {
 public:
  glm::vec2 animRate{1.0f, 0.0f};
  void Update() override;
};

}  // namespace arbook
