/*
 * Shows pooled effects when the brain reports a block or damage. Awake finds the brain and, for a
 * local character, the screen's splat pool; OnEnable then subscribes to the brain's two events and
 * OnDisable unsubscribes.
 */
#include "battle/CharacterFX.h"

#include "app/shared/ConstantKey.h"
#include "battle/CharacterBrain.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace arbook {

void CharacterFX::Awake() {
  if (!brain) brain = eng::Ref<CharacterBrain>(getComponent<CharacterBrain>());
  // Only a character of this device splats its screen: one that is not networked or that this
  // device owns.
  CharacterBrain* mind = brain.get();
  if (mind && !splatPool && (!mind->networkObject() || mind->isOwner()))
    if (eng::ObjectRef gui = eng::findWithTag(ConstantKey::K_GUICameraTag))
      splatPool = eng::Ref<PoolManager>(gui->getComponentInChildren<PoolManager>(true));
}

void CharacterFX::OnEnable() {
  CharacterBrain* mind = brain.get();
  if (!mind) return;
  // The callbacks capture this, so they must not outlive the component; the ids are kept for
  // OnDisable to remove them.
  hit_ = mind->onHit.add([this](glm::vec3 p, glm::vec3 f) { OnHit(p, f); });
  damage_ = mind->onDamage.add([this](glm::vec3 p, glm::vec3 f, float h) { OnDamage(p, f, h); });
}

void CharacterFX::OnDisable() {
  if (CharacterBrain* mind = brain.get()) {
    mind->onHit.remove(hit_);
    mind->onDamage.remove(damage_);
  }
  hit_ = damage_ = 0;
}

// A missing pool, or one that hands out nothing, just means no effect. The effect becomes a child
// of the character and so moves along with it.
void CharacterFX::place(PoolManager* pool, glm::vec3 position, glm::vec3 force) {
  if (!pool) return;
  PoolObject* effect = pool->GetObject();
  if (!effect) return;
  eng::Transform& t = effect->transform();
  t.setParent(&transform(), true);
  t.setPosition(position);
  // A zero force gives no direction to look in, so the effect keeps its rotation.
  if (glm::length(force) > 1e-6f) t.lookAt(position + force);  // sprays along the push
}

void CharacterFX::OnHit(glm::vec3 position, glm::vec3 force) {
  place(hitPool.get(), position, force);
}

void CharacterFX::OnDamage(glm::vec3 position, glm::vec3 force, float /*health*/) {
  place(bloodPool.get(), position, force);
  // splatPool stays empty for a remote character unless it was assigned beforehand.
  if (PoolManager* splats = splatPool.get())
    if (PoolObject* splat = splats->GetObject()) splat->sceneObject().setActive(true);
}

REGISTER_COMPONENT(CharacterFX, field("bloodPool", &CharacterFX::bloodPool),
                   field("hitPool", &CharacterFX::hitPool),
                   field("splatPool", &CharacterFX::splatPool), field("brain", &CharacterFX::brain))

}  // namespace arbook
