/*
 * Shows a creature's place on the map from the stored settings alone, so the selection must be
 * written before OnLocation runs. The stored name picks the focus and text sprites, and the stored
 * vectors become the starting points of the focus tweens. The alpha and scale tweens below this
 * object then play forward as well.
 */
#include "explore/LocationController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace arbook {
namespace {

using eng::Settings;

// Changes each object with the tag; one without a UISprite is passed over.
void setSprite(const char* tag, const std::string& name) {
  for (const eng::ObjectRef& o : eng::findAllWithTag(tag))
    if (auto* sprite = o->getComponent<ui::UISprite>()) sprite->spriteName = name;
}

}  // namespace

void LocationController::OnLocation() {
  glm::vec3 position{Settings::getFloat("locationPositionX"),
                     Settings::getFloat("locationPositionY"),
                     Settings::getFloat("locationPositionZ")};
  glm::vec3 scale{Settings::getFloat("locationScaleX"), Settings::getFloat("locationScaleY"),
                  Settings::getFloat("locationScaleZ")};
  std::string location = Settings::getString("LocationName");

  setSprite("InsectLocationFocus", location + "MapFocus");
  setSprite("InsectLocationText", location + "MapText");

  for (const eng::ObjectRef& focus : eng::findAllWithTag("InsectLocationFocus")) {
    if (auto* move = focus->getComponent<ui::TweenPosition>()) {
      // Both end points are replaced before playing, so the move starts from this creature's own
      // position.
      move->from = position;
      move->to = {-0.00007180606f, 0.0f, 0.0f};
      move->playForward();
    }
    if (auto* zoom = focus->getComponent<ui::TweenScale>()) {
      zoom->from = scale;
      // The zoom ends at scale 1, so a stored scale of 3 shrinks to a third.
      zoom->to = glm::vec3(1.0f);
      zoom->playForward();
    }
  }
  for (ui::TweenAlpha* fade : ui::Tween::below<ui::TweenAlpha>(sceneObject())) fade->playForward();
  for (ui::TweenScale* grow : ui::Tween::below<ui::TweenScale>(sceneObject())) grow->playForward();
}

REGISTER_COMPONENT(LocationController, handler("OnLocation", &LocationController::OnLocation))

}  // namespace arbook
