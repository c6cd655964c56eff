/*
 * Derives a picture name from the object's own name and the saving state, then shows the localized
 * texture found for it.
 */
#include "app/shared/TextExitButtonReplacer.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"

namespace arbook {

void TextExitButtonReplacer::Awake() {
  // A texture already assigned is kept over the object's own.
  if (!currentTexture) currentTexture = getComponent<ui::UITexture>();
}

std::string TextExitButtonReplacer::pictureName(std::string objectName, bool canSave) {
  if (canSave) return objectName;
  static const std::string kSaveAnd = "SaveAnd";
  // "SaveAndExit" loses seven characters at position 0 and becomes "Exit"; the search resumes
  // where the cut was made.
  for (auto at = objectName.find(kSaveAnd); at != std::string::npos;
       at = objectName.find(kSaveAnd, at))
    objectName.erase(at, kSaveAnd.size());
  return objectName;
}

void TextExitButtonReplacer::SetTexture(bool canSave) {
  // The lookup leaves its result in the shared LocalizedTexture, so it is read straight
  // afterwards.
  LocalizationMaster::SetTexture(pictureName(sceneObject().name(), canSave), Folder);
  if (ui::UITexture* texture = currentTexture.get())
    texture->setTexture(LocalizationMaster::LocalizedTexture);
  isSaveButton = canSave;
}

REGISTER_COMPONENT(TextExitButtonReplacer,
                   field("currentTexture", &TextExitButtonReplacer::currentTexture),
                   field("Folder", &TextExitButtonReplacer::Folder),
                   field("isSaveButton", &TextExitButtonReplacer::isSaveButton),
                   handler("SetTexture", &TextExitButtonReplacer::SetTexture));

}  // namespace arbook
