#pragma once
// The brain of a battle character in the LAN match. Only the owner's copy reads controls; its
// commands go to every device (itself included) as remote calls, so both copies act alike. Combat
// is resolved by the host's own character: a block or accepted damage is applied there and sent
// to the other device, which takes it only from the host and only with a health in 0..10.
#include <glm/glm.hpp>

#include "battle/CharacterBrain.h"
#include "lan/SyncTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace arbook {

class CharacterBrainLANAR : public CharacterBrain {
 public:
  static constexpr const char* kSnapScene = "5_Snap&Share";
  static constexpr float kMaxHealth = 10;

  eng::Ref<SyncTransform> syncTrans;
  bool onlyOwnerCanSync = true;
  bool isConnected = false;
  // Scripted play (demonstrations and tests): the owner's character plays by itself with controls
  // seeded by this number instead of the reader's on-screen controls; 0 takes "lan.autoPlaySeed"
  // of the configuration, and 0 there too: the reader plays.
  int autoPlaySeed = 0;

  void OnEnable() override;
  void OnDisable() override;

  void StartBrain(CharacterBehaviour& behave, SharedParameters parameters) override;
  void InitInput() override;
  void SendCommandToBody() override;
  void Block(glm::vec3 position, glm::vec3 force) override;
  bool TakeDamage(glm::vec3 position, glm::vec3 force, float damage) override;
  void Winning() override;
  // The push-back of the battle rules, in the character's own size: the match's characters stand
  // on the page at their model scale, and an unscaled push would throw them off it.
  glm::vec3 CalculatePushBackForce(const eng::ContactPoint& collisionContact,
                                   const Parameters& myParam, AbstractBrain& opponent) override;

  // The damage result of the host, checked before it is applied.
  void RFC_OnTakeDamageFromHost(glm::vec3 position, glm::vec3 force, float newHealth);

 private:
  eng::Routine startWhenInChannel(eng::Ref<CharacterBehaviour> behave, SharedParameters parameters);
  bool refreshConnected();

  eng::SubscriptionId left_ = 0;
};

}  // namespace arbook
