/*
 * Registers the battle components after the modules they build on. registerBattle is the entry
 * point: it runs the registrations of those modules in turn and calls registerComponents last.
 */
#include "battle/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "audio/Module.h"
#include "platform/animation/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/ik/Module.h"
#include "platform/net/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

// The first argument is the name of the function registerBattle calls; the others are component
// classes. A new battle component has to be added to this list to be part of that call.
ARBOOK_MODULE_COMPONENTS(registerComponents, AIBrainFollowTarget, AIInputController, AbstractBrain,
                         AbstractCharacter, AbstractInputController, BattleRig, Character,
                         CheckTail, CharacterBehaviour, CharacterBrain, CharacterFX,
                         CharacterPartyController, CollisionAvoidance, DisplayCharacter,
                         DisplayCharacterSpecs, DisplayCharacterSpecsFinalGUI,
                         DisplayCharacterSpecsWithThumb, FBBIKController, FinishPanelGUI,
                         FollowBone, GUIController, GameController, GameModeController,
                         HealthSlider, InputController, LoadCharacters, LoadLevelOnClickGameMode,
                         LookAtTarget, ParticleScale, ProxyInputController, SetGameModeOnClick,
                         SightSense, SingleDeviceMatch, SinglePlayerController, TestBrain,
                         TouchSense, UIButtonConfig)

namespace arbook::modules {

void registerBattle() {
  static std::once_flag once;
  // A concurrent caller waits here until the first has finished, so registration is complete when
  // the call returns. If the body throws, the flag stays unset and a later call runs it again.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformAnimation();
    registerPlatformUi();
    registerPlatformIk();
    registerPlatformNet();
    registerAppShared();
    registerAudio();
    registerComponents();
  });
}

}  // namespace arbook::modules
