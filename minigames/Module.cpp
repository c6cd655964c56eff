/*
 * Makes the mini-game components known to the engine along with the modules they depend on. The
 * macro call ties the class list to registerComponents, which registerMinigames runs last.
 */
#include "minigames/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "audio/Module.h"
#include "battle/Module.h"
#include "platform/animation/Module.h"
#include "platform/audio/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

// registerComponents covers the classes named here, so a new component of this library needs its
// name added.
ARBOOK_MODULE_COMPONENTS(registerComponents, DroneController, DroneMenu, FlightController,
                         HelicopterController, LandingZone, LaserActive, LifeSize,
                         LifeSizeSliderController, LocomotionPlayer, SetFly, SharkTomatic, Spawner,
                         StereoCamera, TapAttack, TapController, TapControllerBox,
                         TapControllerEagle, TapControllerFly, TapPoint, Timer, VRController,
                         destroyProjectile, destroyTarget, droneEnabler, droneSelectionController,
                         handController, lifeSizeController, targetSpawner, timeController,
                         walkController)

namespace arbook::modules {

void registerMinigames() {
  // The flag is shared by all calls. A thread that calls during the first run waits until it has
  // finished, so on return the registration is complete for every caller.
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformAnimation();
    registerPlatformAudio();
    registerPlatformUi();
    registerAppShared();
    registerAudio();
    registerBattle();
    registerComponents();
  });
}

}  // namespace arbook::modules
