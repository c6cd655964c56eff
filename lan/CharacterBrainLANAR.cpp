/*
 * Puts the network between a character's brain and its body. StartBrain holds the base brain back
 * until the device is in a channel, and InitInput gives controls to the owner's copy alone.
 * SendCommandToBody then sends moves and changed buttons as remote calls, while Block, TakeDamage
 * and Winning also act directly on this copy. The flag isConnected, refreshed by StartBrain and
 * InitInput, decides whether commands go out.
 */
#include "lan/CharacterBrainLANAR.h"

#include <algorithm>

#include "app/shared/ConstantKey.h"
#include "battle/AIInputController.h"
#include "battle/CharacterBehaviour.h"
#include "battle/InputController.h"
#include "battle/SightSense.h"
#include "lan/LanSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

using eng::net::network;
using eng::net::Target;

// The handler captures `this`, so OnDisable has to remove it before the component goes away. A
// leaving player who owns this very character changes nothing here.
void CharacterBrainLANAR::OnEnable() {
  left_ = network().playerLeft.add([this](const eng::net::Player& player) {
    // The other device's character is gone: the sight forgets it.
    if (player.id != owner())
      if (SightSense* s = sight.get()) s->Forget();
  });
}

void CharacterBrainLANAR::OnDisable() {
  network().playerLeft.remove(left_);
  left_ = 0;
}

// The snap scene counts as connected even without a channel.
bool CharacterBrainLANAR::refreshConnected() {
  isConnected = network().inChannel() || eng::engine().activeSceneName() == kSnapScene;
  return isConnected;
}

void CharacterBrainLANAR::StartBrain(CharacterBehaviour& behave, SharedParameters parameters) {
  refreshConnected();
  startRoutine(startWhenInChannel(eng::Ref<CharacterBehaviour>(&behave), std::move(parameters)));
  hosting = network().isHost() && isOwner();
  if (auto* s = sceneObject().getComponent<SyncTransform>()) syncTrans = *s;
}

// Holds the behaviour through a reference and checks it after the wait, since the wait has no time
// limit and the object may be gone by then.
eng::Routine CharacterBrainLANAR::startWhenInChannel(eng::Ref<CharacterBehaviour> behave,
                                                     SharedParameters parameters) {
  co_await eng::waitUntil([] { return network().inChannel(); });
  if (CharacterBehaviour* b = behave.get()) CharacterBrain::StartBrain(*b, std::move(parameters));
}

// The component's own seed wins over the configured one, and an input that is already set is kept.
// The attack range is scaled with the character: a range of 2 at scale 0.5 becomes 1. The base
// call comes last, so a scripted input is in place before it runs.
void CharacterBrainLANAR::InitInput() {
  if (!refreshConnected() || !isOwner()) return;
  if (autoPlaySeed == 0) autoPlaySeed = LanSettings::current().autoPlaySeed;
  if (!input && autoPlaySeed > 0) {
    auto& controls = sceneObject().addComponent<AIInputController>();
    controls.seed = autoPlaySeed;
    controls.attackRange *= transform().localScale().x;
    controls.brain = eng::Ref<CharacterBrain>(this);
    input = eng::Ref<AbstractInputController>(&controls);
  }
  CharacterBrain::InitInput();
}

// The move goes out on every call, the buttons only when they differ from what was last sent.
// Holding attack for many frames therefore sends one call when it begins and one when it ends.
// With onlyOwnerCanSync off, a copy that is not the owner's sends as well.
void CharacterBrainLANAR::SendCommandToBody() {
  if (!isConnected || (!isOwner() && onlyOwnerCanSync)) return;
  rpc(ConstantKey::RFC_OnMove, Target::AllSaved, move);
  // Attack and defence share one call, so a change of either sends both. A new attack direction
  // alone does not trigger it.
  if (wishToAttack != lastWishToAttack || wishToDefend != lastWishToDefend) {
    rpc(ConstantKey::RFC_OnGetButtons, Target::AllSaved, wishToAttack, attackDirectionNow(),
        wishToDefend);
    lastWishToAttack = wishToAttack;
    lastWishToDefend = wishToDefend;
  }
  if (wishToRoar != lastWishToRoar) {
    lastWishToRoar = wishToRoar;
    rpc(ConstantKey::RFC_OnRoar, Target::AllSaved, wishToRoar);
  }
}

// Applied here directly, so the remote call goes to the others; sending it to everyone would block
// twice on this device.
void CharacterBrainLANAR::Block(glm::vec3 position, glm::vec3 force) {
  RFC_OnBlock(position, force);
  rpc(ConstantKey::RFC_OnBlock, Target::OthersSaved, position, force);
}

// The base gets the damage that really fits the range, not the one asked for. At health 3 a damage
// of 5 gives -2, clamped to 0, so 0 is sent and 3 is applied. At health 9 a damage of -4 gives 13,
// clamped to 10, and -1 is applied. Both devices so end at the same health.
bool CharacterBrainLANAR::TakeDamage(glm::vec3 position, glm::vec3 force, float damage) {
  // Health stays in 0..10 (the range every device accepts), here and on the other device.
  const float newHealth = std::clamp(Param().health - damage, 0.0f, kMaxHealth);
  // A blow that follows the last one within kDoubleDamageSeconds is not sent. The flag is tested
  // first because the time stamp means nothing before a first blow.
  const bool guarded =
      hasTakenDamage && eng::Time::time() - lastDamageTimeStamp < kDoubleDamageSeconds;
  // Sent before it is applied here: a defeating blow ends the match at once, and the other
  // device must hear the blow before the end.
  if (!guarded) rpc(ConstantKey::RFC_OnTakeDamage, Target::OthersSaved, position, force, newHealth);
  return CharacterBrain::TakeDamage(position, force, Param().health - newHealth);
}

void CharacterBrainLANAR::RFC_OnTakeDamageFromHost(glm::vec3 position, glm::vec3 force,
                                                   float newHealth) {
  // Written as a negated range test so that NaN is refused too: each comparison with NaN is false,
  // which makes the whole condition true.
  if (!(newHealth >= 0 && newHealth <= kMaxHealth)) {
    eng::Log::warning("Refused a damage result with health " + std::to_string(newHealth) +
                      " from player " + std::to_string(network().currentSender()));
    return;
  }
  RFC_OnTakeDamage(position, force, newHealth);
}

// Uses the scale including all parents: a push of 4 at a scale of 0.25 becomes 1.
glm::vec3 CharacterBrainLANAR::CalculatePushBackForce(const eng::ContactPoint& collisionContact,
                                                      const Parameters& myParam,
                                                      AbstractBrain& opponent) {
  return CharacterBrain::CalculatePushBackForce(collisionContact, myParam, opponent) *
         transform().lossyScale().x;
}

// Sight goes off before the win is applied here, and then the other device is told.
void CharacterBrainLANAR::Winning() {
  EnableSight(false);
  RFC_OnWinning();
  rpc(ConstantKey::RFC_OnWinning, Target::OthersSaved);
}

// Binds the id that TakeDamage sends to the checking method, so a damage result from the network
// passes the range test before it is applied.
REGISTER_COMPONENT_DERIVED(CharacterBrainLANAR, CharacterBrain,
                           field("syncTrans", &CharacterBrainLANAR::syncTrans),
                           field("onlyOwnerCanSync", &CharacterBrainLANAR::onlyOwnerCanSync),
                           field("isConnected", &CharacterBrainLANAR::isConnected),
                           field("autoPlaySeed", &CharacterBrainLANAR::autoPlaySeed),
                           remoteCall(ConstantKey::RFC_OnTakeDamage, "RFC_OnTakeDamage",
                                      &CharacterBrainLANAR::RFC_OnTakeDamageFromHost,
                                      eng::RemoteSender::Host))

}  // namespace arbook
