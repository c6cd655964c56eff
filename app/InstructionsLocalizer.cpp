/*
 * Awake fixes the target texture and the country, and Start uses both to try the candidate paths
 * for a picture.
 */
#include "app/InstructionsLocalizer.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void InstructionsLocalizer::Awake() {
  if (!container) container = getComponent<ui::UITexture>();
  // Without a stored country the lookup runs as "GB".
  currentCountry = eng::Settings::getString("CountryCode", "GB");
}

void InstructionsLocalizer::Start() {
  // The object's name is the lookup key, so renaming the object changes its picture.
  currentInstructions = sceneObject().name();
  auto picture = LocalizationMaster::firstFound<eng::Texture>(LocalizationMaster::instructionsPaths(
      currentInstructions, LocalizationMaster::language(), currentCountry));
  // Without this return a null picture would reach setTexture.
  if (!picture) return;
  if (ui::UITexture* texture = container.get()) texture->setTexture(std::move(picture));
}

REGISTER_COMPONENT(InstructionsLocalizer, field("container", &InstructionsLocalizer::container),
                   field("currentInstructions", &InstructionsLocalizer::currentInstructions),
                   field("currentCountry", &InstructionsLocalizer::currentCountry));

}  // namespace arbook
