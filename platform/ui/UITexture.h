#pragma once
// A widget that shows a whole picture, or the part of it given by `uvRect` (x, y, width, height as
// fractions of the picture). The picture is a texture resource (from `texturePath` when it wakes,
// or given with setTexture) or a render target by id (a camera's target texture).
#include <memory>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

class UITexture : public UIWidget {
 public:
  std::string texturePath;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  int renderTexture = 0;  // a render target id shown instead of the picture (0: none)

  const std::shared_ptr<const eng::Texture>& mainTexture() const { return texture_; }
  void setTexture(std::shared_ptr<const eng::Texture> texture) { texture_ = std::move(texture); }
  // Loads the picture at a resource path; false (nothing changed) when there is none.
  bool loadTexture(const std::string& path);
  bool hasPicture() const { return texture_ != nullptr || renderTexture != 0; }

  // The picture's size times the UV rectangle's; the widget's size without a picture.
  glm::vec2 naturalSize() const override;

  void Awake() override;

 private:
  std::shared_ptr<const eng::Texture> texture_;
};

}  // namespace arbook::ui
