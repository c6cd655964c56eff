/*
 * Registers the animation components and adds the default animator system. The engine, render and
 * physics modules are registered first, all inside one call_once, so concurrent callers wait until
 * the whole sequence has finished.
 */
#include "platform/animation/Module.h"

#include <mutex>

#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, Animator, LegacyAnimation, ParticleSystem)

namespace arbook::modules {

void registerPlatformAnimation() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformPhysics();
    registerComponents();
    eng::addDefaultSystem<eng::AnimatorSystem>();
  });
}

}  // namespace arbook::modules
