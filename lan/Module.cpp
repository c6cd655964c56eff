/*
 * Registers the LAN battle's components and scenario steps, after the modules they build on. All
 * of it hangs on one call, registerLan, which runs its list a single time per process.
 */
#include "lan/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "ar/Module.h"
#include "audio/Module.h"
#include "battle/Module.h"
#include "platform/animation/Module.h"
#include "platform/ar/Module.h"
#include "platform/audio/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/net/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, AndroidKoreanServerButton, AugmentedImageTrackerBattle,
                         AutoConnectManager, BattleController, CharacterBrainLANAR, CharacterLANAR,
                         DisconnectServer, LANARController, LANARServerMenu, MatchMarkerWatch,
                         SyncRigidbody, SyncTransform, koreanPanelActivator, multilanguageServer)

namespace arbook {
// Declared by hand, so the signature has to match the definition in the named file or linking
// fails.
void registerLanScenarioSteps();  // LanScenarioSteps.cpp
}  // namespace arbook

namespace arbook::modules {

void registerLan() {
  static std::once_flag once;
  // Threads that call at the same time wait here until the first has finished. If a registration
  // throws, the flag stays unset and the next call runs the whole list again.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformAnimation();
    registerPlatformAudio();
    registerPlatformUi();
    registerPlatformNet();
    registerPlatformAr();
    registerAppShared();
    registerAudio();
    registerAr();
    registerBattle();
    registerComponents();
    arbook::registerLanScenarioSteps();
  });
}

}  // namespace arbook::modules
