#pragma once
// The health bar of a battle character: the slider on its object slides towards health / 10 at a
// steady rate instead of jumping, in the player's colour at half alpha (player 1 cyan, player 2
// red on both devices).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISlider.h"

namespace arbook {

class AbstractCharacter;

class HealthSlider : public eng::Component {
 public:
  float dampingFactor = 2;
  eng::Ref<AbstractCharacter> character;
  eng::Ref<ui::UISlider> healthSlider;

  void Start() override;
  void Update() override;

  // The colour of a character's bar (full alpha), by its player number.
  static glm::vec4 PlayerColour(const AbstractCharacter& character);
};

}  // namespace arbook
