/*
 * Sets up a match character from its ownership and makes it known to the match. Born fixes number,
 * height, scale and name at once and starts a routine. One frame later that routine sets number
 * and name again, hands the character to the GameController and ties the matching health bar to
 * it.
 */
#include "lan/CharacterLANAR.h"

#include "battle/GUIController.h"
#include "battle/GameController.h"
#include "battle/HealthSlider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"
#include "platform/render/Renderer.h"

namespace arbook {

// A character without a networked object above it counts as not owned.
bool CharacterLANAR::isOwned() const {
  const auto* identity = sceneObject().getComponentInParent<eng::net::NetworkedObject>();
  return identity && identity->isOwner();
}

// Equal answers give player 1. On the host, its own character is true == true, so 1, and the copy
// is false == true, so 2. On the joiner, its own is true == false, so 2, and the copy is false ==
// false, so 1.
int CharacterLANAR::PlayerNumberByOwnership() const {
  const bool host = eng::net::network().isHost();
  return isOwned() == host ? 1 : 2;
}

void CharacterLANAR::Born() {
  Character::Born();
  param->playerNumber = PlayerNumberByOwnership();
  startRoutine(fileWithGameController());
  eng::Transform& t = transform();
  glm::vec3 at = t.localPosition();
  at.y = kStandHeight;
  t.setLocalPosition(at);
  t.setLocalScale(glm::vec3(param->scaleModelFactor));
  // Must be set before nameByOwnership, which picks the name from it.
  isRemote = !isOwned();
  nameByOwnership();
  for (eng::Renderer* r : sceneObject().getComponentsInChildren<eng::Renderer>(true))
    r->setEnabled(true);
}

void CharacterLANAR::nameByOwnership() {
  sceneObject().setName(isRemote ? std::string(kRemoteName)
                                 : std::to_string(eng::net::network().playerId()));
}

eng::Routine CharacterLANAR::fileWithGameController() {
  co_await eng::nextFrame();
  param->playerNumber = PlayerNumberByOwnership();
  nameByOwnership();  // again: a creation names its copy after the birth
  if (GameController* match = eng::findObjectOfType<GameController>()) match->SetPlayer(*this);
  showHealthBar();
}

// Needs the final player number, since the bar is found by name: player 2 looks for "Health2".
void CharacterLANAR::showHealthBar() {
  // The heads-up display's bar of this player ("Health1", "Health2") follows this character.
  const std::string bar = "Health" + std::to_string(param->playerNumber);
  for (HealthSlider* slider : eng::findObjectsOfType<HealthSlider>(true))
    if (slider->sceneObject().name() == bar) {
      slider->character = eng::Ref<AbstractCharacter>(this);
      slider->Start();  // takes the player's colour
    }
  if (GUIController* hud = GUIController::Instance()) hud->EnableGUI(true);
}

REGISTER_COMPONENT_DERIVED(CharacterLANAR, Character, field("isRemote", &CharacterLANAR::isRemote))

}  // namespace arbook
