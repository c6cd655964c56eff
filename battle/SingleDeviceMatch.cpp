/*
 * Sets up a two-character match through the networking kit. Awake makes sure there is a session
 * and registers the creation function, which Start needs for spawning. Each spawn asks the kit for
 * an instance, the creation function leaves it in made_, and spawn picks it up there to number it
 * and attach its controls. OnDestroy removes the function and leaves the room if this object
 * opened it.
 */
#include "battle/SingleDeviceMatch.h"

#include "app/shared/ConstantKey.h"
#include "battle/AIInputController.h"
#include "battle/Character.h"
#include "battle/CharacterBrain.h"
#include "battle/GUIController.h"
#include "battle/GameController.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

using OrbUtilities::OrbUtility;

namespace {
constexpr const char* kCreateAvatar = "CreateAvatar";
}

void SingleDeviceMatch::Awake() {
  eng::net::NetworkSystem& net = eng::net::network();
  // A session that exists or is still being set up is kept; ownRoom_ records whether OnDestroy has
  // a room to leave.
  if (!net.isConnected() && !net.isConnecting()) {
    net.startOffline();
    ownRoom_ = true;
  }
  // The function captures this object, so it must be unregistered before the object goes. It
  // expects the position first and the rotation second, the order in which spawn packs them.
  net.registerCreationFunction(
      kCreateAvatar, [this](const eng::Template& source, const eng::net::Args& args) {
        made_ = eng::engine().instantiate(source, std::get<glm::vec3>(args[0]),
                                          std::get<glm::quat>(args[1]));
        return made_;
      });
}

void SingleDeviceMatch::OnDestroy() {
  eng::net::NetworkSystem& net = eng::net::network();
  net.unregisterCreationFunction(kCreateAvatar);
  // The second test keeps a session that is no longer the offline one from being closed here.
  if (ownRoom_ && net.offline()) net.disconnect();
}

void SingleDeviceMatch::Start() {
  std::string first = player1Character;
  // With no stored choice the name stays empty, and spawn replaces it with the default character.
  if (first.empty())
    if (auto chosen = OrbUtility::GetCharacterParameterFromPP()) first = chosen->characterName;
  GameController* game = getComponent<GameController>();
  if (!game) game = eng::engine().findObjectOfType<GameController>();
  const std::string names[2] = {first, player2Character};
  const eng::ObjectRef* points[2] = {&p1SpawnPoint, &p2SpawnPoint};
  const int seeds[2] = {seed1, seed2};
  eng::Ref<HealthSlider>* bars[2] = {&healthBar1, &healthBar2};
  for (int i = 0; i < 2; ++i) {
    Character* character = spawn(names[i], *points[i], i + 1, seeds[i]);
    if (!character) return;  // a missing template already sent the reader back to the menu
    if (game) game->SetPlayer(*character);
    if (HealthSlider* bar = bars[i]->get()) bar->character = eng::Ref<AbstractCharacter>(character);
  }
  // Reached only when both characters exist, so the display is not switched on for half a match.
  if (GUIController* hud = GUIController::Instance()) hud->EnableGUI(true);
}

Character* SingleDeviceMatch::spawn(const std::string& name, const eng::ObjectRef& at, int number,
                                    int seed) {
  // The template is looked up first for its checks and its error path.
  if (!OrbUtility::LoadTemplateFromResources(name)) return nullptr;
  // The path is built here from the name, so an empty one has to be replaced first.
  const std::string resolved = name.empty() ? ConstantKey::K_DefaultCharacterName : name;
  const eng::Transform& place = at ? at->transform() : transform();
  // Cleared so that a creation that fails cannot pass off the previous character as the new one.
  // The result is read right after the call, which relies on the creation function running within
  // it.
  made_ = {};
  eng::net::network().instantiate(
      std::string(ConstantKey::R_CharacterPath) + "/" + resolved, kCreateAvatar,
      eng::net::Args{eng::RemoteArg(place.position()), eng::RemoteArg(place.rotation())});
  eng::ObjectRef made = made_;
  Character* character = made ? made->getComponent<Character>() : nullptr;
  if (!character) return nullptr;
  players_[number - 1] = made;
  character->parameters().playerNumber = number;
  made->setName(made->name() + " " + std::to_string(number));
  // Another kind of brain, or none, leaves the character without these controls, but it is still
  // returned.
  if (auto* brain = dynamic_cast<CharacterBrain*>(character->brain.get())) {
    eng::SceneObject& holder = *eng::createObject("Controls", &made->transform());
    auto& controls = holder.addComponent<AIInputController>();
    controls.seed = seed;
    controls.brain = eng::Ref<CharacterBrain>(brain);
    // Controls and brain refer to each other, so both links have to be set.
    brain->input = eng::Ref<AbstractInputController>(&controls);
  }
  return character;
}

// Numbers start at 1 and slots at 0, so player 2 is in players_[1]. Other numbers and slots not
// yet filled give null.
Character* SingleDeviceMatch::player(int number) const {
  if (number < 1 || number > 2 || !players_[number - 1]) return nullptr;
  return players_[number - 1]->getComponent<Character>();
}

REGISTER_COMPONENT(SingleDeviceMatch,
                   field("player1Character", &SingleDeviceMatch::player1Character),
                   field("player2Character", &SingleDeviceMatch::player2Character),
                   field("p1SpawnPoint", &SingleDeviceMatch::p1SpawnPoint),
                   field("p2SpawnPoint", &SingleDeviceMatch::p2SpawnPoint),
                   field("seed1", &SingleDeviceMatch::seed1),
                   field("seed2", &SingleDeviceMatch::seed2),
                   field("healthBar1", &SingleDeviceMatch::healthBar1),
                   field("healthBar2", &SingleDeviceMatch::healthBar2))

}  // namespace arbook
