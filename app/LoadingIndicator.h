#pragma once
// A spinner drawn straight onto the screen: while `on`, each GUI pass turns the picture about the
// screen centre (plus `offset`) by time x speedFactor degrees. The picture comes from the screen
// scaling's resolution folder. The engine has no immediate GUI of its own, so the pass is run after
// the frame's updates and leaves what to draw in draw() for the renderer.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace arbook {

class LoadingIndicator : public eng::Component {
 public:
  bool on = false;
  float rotation = 0;  // degrees, as last drawn
  float speedFactor = 200;
  std::string loadingIndicatorTex;           // picture name, looked up in the resolution folder
  glm::vec4 rect{0.0f, 0.0f, 32.0f, 32.0f};  // x, y, width, height (from the picture when found)
  glm::vec2 offset{0.0f};                    // base-resolution units from the screen centre

  struct Draw {
    glm::mat4 matrix{1.0f};  // the GUI matrix: translation, then rotation about z
    glm::vec4 rect{0.0f};    // where the picture goes, in GUI pixels
    std::shared_ptr<const eng::Texture> texture;
  };
  // What the last GUI pass drew, none while off.
  const std::optional<Draw>& draw() const { return draw_; }
  const std::shared_ptr<const eng::Texture>& texture() const { return texture_; }

  void Show();
  void Show(glm::vec2 pos);
  void Hide();

  void Start() override;
  void LateUpdate() override;

 private:
  void guiPass();

  std::shared_ptr<const eng::Texture> texture_;
  std::optional<Draw> draw_;
};

}  // namespace arbook
