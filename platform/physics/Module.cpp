/*
 * Registers the engine and render modules, then the physics components, and last makes
 * PhysicsWorld a default system. One once_flag covers the whole sequence, so its order holds
 * whichever caller comes first.
 */
#include "platform/physics/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, BoxCollider, CapsuleCollider, CharacterController,
                         Collider, NavMeshAgent, Rigidbody, Rope, SphereCollider)

namespace arbook::modules {

void registerPlatformPhysics() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerComponents();
    eng::addDefaultSystem<eng::PhysicsWorld>();
  });
}

}  // namespace arbook::modules
