/*
 * Extends the stats panel with a picture and, if asked, fills it from the stored character on
 * Start. Because SetCharacterSpec is an override, a call through the base type updates the
 * thumbnail too.
 */
#include "battle/DisplayCharacterSpecsWithThumb.h"

#include "battle/DisplayCharacter.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"

namespace arbook {

void DisplayCharacterSpecsWithThumb::Start() {
  if (!autoLoadFromStoredSettings) return;
  // Without a stored character the panel and its play button stay as the scene set them.
  if (auto stored = OrbUtilities::OrbUtility::GetCharacterParameterFromPP())
    SetCharacterSpec(*stored);
}

void DisplayCharacterSpecsWithThumb::SetCharacterSpec(const Parameters& character) {
  DisplayCharacterSpecs::SetCharacterSpec(character);
  if (ui::UITexture* picture = thumb.get())
    picture->setTexture(DisplayCharacter::LoadThumb(character.characterThumbPath));
}

REGISTER_COMPONENT_DERIVED(DisplayCharacterSpecsWithThumb, DisplayCharacterSpecs,
                           field("thumb", &DisplayCharacterSpecsWithThumb::thumb),
                           field("autoLoadFromStoredSettings",
                                 &DisplayCharacterSpecsWithThumb::autoLoadFromStoredSettings))

}  // namespace arbook
