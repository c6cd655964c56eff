/*
 * Tints a health bar once in Start and then moves it a limited step per frame in Update. Start
 * fills whichever references the scene left empty; with either still missing, both methods return
 * without touching the bar.
 */
#include "battle/HealthSlider.h"

#include <algorithm>

#include "app/shared/ConstantKey.h"
#include "battle/AbstractBrain.h"
#include "battle/AbstractCharacter.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIWidget.h"

namespace arbook {

glm::vec4 HealthSlider::PlayerColour(const AbstractCharacter& character) {
  const int number = character.param ? character.param->playerNumber : 0;
  if (number == 1 || number == 2)
    return number == 1 ? ConstantKey::Color_p1 : ConstantKey::Color_p2;
  // Not numbered yet: the host's own character is player 1 on both devices.
  const AbstractBrain* mind = character.brain.get();
  const bool owned = mind && mind->isOwner();
  // The colour is player 1's when hosting and ownership agree. On the host its own character gives
  // true != true, so player 1; on the guest its own gives false != true, so player 2, and the
  // host's gives false != false, so player 1.
  return OrbUtilities::OrbUtility::IsHostingMatch() != owned ? ConstantKey::Color_p2
                                                             : ConstantKey::Color_p1;
}

void HealthSlider::Start() {
  if (!character)
    character = eng::Ref<AbstractCharacter>(getComponentInParent<AbstractCharacter>(true));
  if (!healthSlider) healthSlider = eng::Ref<ui::UISlider>(getComponent<ui::UISlider>());
  AbstractCharacter* c = character.get();
  ui::UISlider* slider = healthSlider.get();
  if (!c || !slider) return;
  if (ui::UIWidget* bar = slider->foregroundWidget.get()) {
    glm::vec4 colour = PlayerColour(*c);
    colour.a = 0.5f;
    bar->color = colour;
  }
}

void HealthSlider::Update() {
  AbstractCharacter* c = character.get();
  ui::UISlider* slider = healthSlider.get();
  if (!c || !slider) return;
  const float goal = std::clamp(c->parameters().health / 10.0f, 0.0f, 1.0f);
  // dampingFactor is in bar lengths per second: at 2, a frame of 0.02 s moves the bar by at most
  // 0.04. The inner clamp below lands on the goal instead of overshooting it.
  const float step = eng::Time::deltaTime() * dampingFactor;
  const float now = slider->value();
  slider->setValue(std::clamp(now + std::clamp(goal - now, -step, step), 0.0f, 1.0f));
}

REGISTER_COMPONENT(HealthSlider, field("dampingFactor", &HealthSlider::dampingFactor),
                   field("character", &HealthSlider::character),
                   field("healthSlider", &HealthSlider::healthSlider))

}  // namespace arbook
