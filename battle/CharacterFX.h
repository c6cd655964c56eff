#pragma once
// Hit effects of a battle character: a spark at the contact point of every block, blood where it
// takes damage, and for the character this device controls a splat on the screen.
#include <glm/glm.hpp>

#include "app/shared/PoolManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace arbook {

class CharacterBrain;

class CharacterFX : public eng::Component {
 public:
  eng::Ref<PoolManager> bloodPool;
  eng::Ref<PoolManager> hitPool;
  eng::Ref<PoolManager> splatPool;
  eng::Ref<CharacterBrain> brain;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHit(glm::vec3 position, glm::vec3 force);
  void OnDamage(glm::vec3 position, glm::vec3 force, float health);

 private:
  void place(PoolManager* pool, glm::vec3 position, glm::vec3 force);
  eng::SubscriptionId hit_ = 0, damage_ = 0;
};

}  // namespace arbook
