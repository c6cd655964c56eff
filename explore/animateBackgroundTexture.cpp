/*
 * Shifts the uvRect of the UITexture on the same object, looked up anew each frame, and does
 * nothing without one.
 */
#include "explore/animateBackgroundTexture.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UITexture.h"

namespace arbook {

void animateBackgroundTexture::Update() {
  auto* texture = getComponent<ui::UITexture>();
  if (!texture) return;
  // The default rate (1, 0) moves x by 0.5 per second; the offset is not wrapped here.
  glm::vec2 step = animRate * eng::Time::deltaTime() * 0.5f;
  texture->uvRect.x += step.x;
  texture->uvRect.y += step.y;
}

REGISTER_COMPONENT(animateBackgroundTexture, field("animRate", &animateBackgroundTexture::animRate))

}  // namespace arbook
