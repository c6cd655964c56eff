/*
 * Destroys the object of a collider tagged "Projectile" when it enters the trigger; colliders with
 * other tags are ignored.
 */
#include "minigames/destroyProjectile.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace arbook {

void destroyProjectile::OnTriggerEnter(eng::Collider& other) {
  if (other.compareTag("Projectile")) eng::destroy(other.sceneObject().ref());
}

REGISTER_COMPONENT(destroyProjectile)

}  // namespace arbook
