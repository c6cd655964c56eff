/*
 * Registers the builder's components and its selection system with the engine. The platform,
 * shared, battle and explore modules go first, then the builder's own classes and ItemSelection as
 * a default system.
 */
#include "builder/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "battle/Module.h"
#include "builder/ItemSelection.h"
#include "explore/Module.h"
#include "platform/animation/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/gestures/Module.h"
#include "platform/input/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

// The classes registerComponents covers; a new component of the builder belongs in this list too.
ARBOOK_MODULE_COMPONENTS(registerComponents, SaveSceneManager, SaveItem, SaveItemRoot,
                         SaveItemFrame, Item, ItemFrame, ItemUI, InfoItemGUI, MovementItem,
                         SaveMarkersEnabler, CharacterCustomize, SelectItem, SelectItemWallCollider,
                         DragItem, PinchItem, PinchItemFrame, TwistItem, DeleteItem,
                         DragAndDropItem, GUIControllerCustomize, BuilderMenu, BuilderLoad,
                         MainMenuCustomizationController, CombineAndAtlas, RobotStand)

namespace arbook::modules {

void registerBuilder() {
  // call_once also holds back concurrent callers until the first registration has finished. If
  // that one throws, the flag stays unset and the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformAnimation();
    registerPlatformUi();
    registerPlatformGestures();
    registerAppShared();
    registerBattle();
    registerExplore();
    registerComponents();
    eng::addDefaultSystem<arbook::ItemSelection>();
  });
}

}  // namespace arbook::modules
