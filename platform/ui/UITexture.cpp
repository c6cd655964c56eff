/*
 * Shows a picture loaded by path, and takes the widget's natural size from the part of it that
 * uvRect covers.
 */
#include "platform/ui/UITexture.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

// Path and picture change together and only on success, so a failed load leaves the old ones in
// place.
bool UITexture::loadTexture(const std::string& path) {
  auto texture = eng::Resources::loadTexture(path);
  if (!texture) return false;
  texturePath = path;
  texture_ = std::move(texture);
  return true;
}

glm::vec2 UITexture::naturalSize() const {
  if (!texture_) return UIWidget::naturalSize();
  // A negative uvRect size still gives a positive extent: 512 * |-0.5| = 256.
  return {static_cast<float>(texture_->width) * std::abs(uvRect.z),
          static_cast<float>(texture_->height) * std::abs(uvRect.w)};
}

void UITexture::Awake() {
  // A picture set before waking is kept, and an empty path gives no warning.
  if (!texture_ && !texturePath.empty() && !loadTexture(texturePath))
    eng::Log::warning("UITexture " + sceneObject().name() + ": no picture at \"" + texturePath +
                      "\"");
}

REGISTER_COMPONENT_DERIVED(UITexture, UIWidget, field("texturePath", &UITexture::texturePath),
                           field("uvRect", &UITexture::uvRect),
                           field("renderTexture", &UITexture::renderTexture))

}  // namespace arbook::ui
