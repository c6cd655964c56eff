#pragma once
// Scrolls a texture of its object's renderer, as the moving sheen of an eye: every frame uvOffset
// advances by uvAnimationRate x frame time and, while the renderer is enabled, becomes the offset
// of the texture textureName on the renderer's material number materialIndex (its own copy, so
// other objects sharing the material keep still).
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Renderer.h"

namespace arbook {

class eyeAnimator : public eng::Component {
 public:
  int materialIndex = 0;
  glm::vec2 uvAnimationRate{1.0f, 0.0f};
  std::string textureName = "_MainTex";
  glm::vec2 uvOffset{0.0f, 0.0f};

  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Renderer> renderer_;  // found once, at start
};

}  // namespace arbook
