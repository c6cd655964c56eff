/*
 * Fills a stats panel from one Parameters record. SetCharacterSpec is the virtual entry point: it
 * brings up the play button, then showStats scales the attributes to bar values, writes the name
 * and starts the tweens. The widget references are checked before use, so a scene may wire just
 * part of the panel.
 */
#include "battle/DisplayCharacterSpecs.h"

#include <algorithm>

#include "app/shared/ConstantKey.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace arbook {

void DisplayCharacterSpecs::Awake() {
  // The fallback applies when the key is absent; a stored value is taken as it is.
  currentCountry = eng::Settings::hasKey("CountryCode") ? eng::Settings::getString("CountryCode")
                                                        : std::string("GB");
}

void DisplayCharacterSpecs::SetCharacterSpec(const Parameters& character) {
  if (play) {
    play->setActive(true);
    if (eng::Component* loader = play->getComponent("LoadLevelOnClickGameMode"))
      loader->setEnabled(true);
  }
  showStats(character);
}

void DisplayCharacterSpecs::showStats(const Parameters& character) {
  // The order must match that of charstats, since values and bars are paired by index alone.
  const float values[] = {
      character.speed / ConstantKey::K_maxSpeed, character.strength / ConstantKey::K_maxStrength,
      character.weight / ConstantKey::K_maxWeight, character.health / ConstantKey::K_maxHealth};
  // Stops at the shorter of the two lists. The clamp keeps a bar in range: half of the maximum
  // with a multiplier of 1.5 gives 0.75, with a multiplier of 3 it gives 1.
  for (std::size_t i = 0; i < charstats.size() && i < std::size(values); ++i)
    if (ui::UISlider* bar = charstats[i].get())
      bar->setValue(std::clamp(values[i] * parameterMultiplier, 0.0f, 1.0f));
  if (charNameSprite) {
    // An object without a label is left as it is, so the name is then not written.
    if (auto* label = charNameSprite->getComponent<ui::UILabel>())
      label->text = character.characterName;
  }
  if (ui::Tween* t = charstatsTween.get()) t->playForward();
  if (ui::Tween* t = charNameTween.get()) t->playForward();
}

REGISTER_COMPONENT(DisplayCharacterSpecs,
                   field("parameterMultiplier", &DisplayCharacterSpecs::parameterMultiplier),
                   field("play", &DisplayCharacterSpecs::play),
                   field("charstats", &DisplayCharacterSpecs::charstats),
                   field("charNameSprite", &DisplayCharacterSpecs::charNameSprite),
                   field("charstatsTween", &DisplayCharacterSpecs::charstatsTween),
                   field("charNameTween", &DisplayCharacterSpecs::charNameTween))

}  // namespace arbook
