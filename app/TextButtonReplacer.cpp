/*
 * Takes the picture from the shared localization result and puts it on the button's texture.
 */
#include "app/TextButtonReplacer.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"

namespace arbook {

void TextButtonReplacer::Awake() {
  // A texture assigned beforehand is kept.
  if (!currentTexture) currentTexture = getComponent<ui::UITexture>();
}

void TextButtonReplacer::Start() {
  // SetTexture leaves its result in LocalizedTexture, so it must run before the read below.
  LocalizationMaster::SetTexture(sceneObject().name(), Folder);
  if (ui::UITexture* texture = currentTexture.get())
    texture->setTexture(LocalizationMaster::LocalizedTexture);
}

REGISTER_COMPONENT(TextButtonReplacer, field("currentTexture", &TextButtonReplacer::currentTexture),
                   field("Folder", &TextButtonReplacer::Folder));

}  // namespace arbook
