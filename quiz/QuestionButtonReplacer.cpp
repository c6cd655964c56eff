/*
 * Puts a picture that depends on the device language on a UI texture, once at start. Awake settles
 * which texture component is the target, and Start tries the candidate paths in order.
 */
#include "quiz/QuestionButtonReplacer.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

// The order is the priority: "German", "Buttons" and "Yes" give "Quiz/German/Buttons/Yes", then
// "Quiz/English/Buttons/Yes".
std::vector<std::string> QuestionButtonReplacer::picturePaths(const std::string& language,
                                                              const std::string& folder,
                                                              const std::string& name) {
  return {"Quiz/" + language + "/" + folder + "/" + name, "Quiz/English/" + folder + "/" + name};
}

void QuestionButtonReplacer::Awake() {
  if (!currentTexture) currentTexture = getComponent<ui::UITexture>();
}

void QuestionButtonReplacer::Start() {
  // The object's name is part of the path, so renaming the object in the scene changes which
  // picture is looked up.
  localizedTexture = LocalizationMaster::firstFound<eng::Texture>(
      picturePaths(LocalizationMaster::language(), Folder, sceneObject().name()));
  if (ui::UITexture* texture = currentTexture.get()) texture->setTexture(localizedTexture);
}

REGISTER_COMPONENT(QuestionButtonReplacer, field("Folder", &QuestionButtonReplacer::Folder),
                   field("currentTexture", &QuestionButtonReplacer::currentTexture))

}  // namespace arbook
