/*
 * Gathers the component registration of the app and of the modules it uses behind one call.
 * registerApp runs the module registrations in a fixed order, platform first, then shared code,
 * audio and snapshots, and the app's own list last. A once flag makes repeated calls harmless.
 */
#include "app/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "audio/Module.h"
#include "platform/dialogs/Module.h"
#include "platform/docviewer/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Module.h"
#include "platform/permissions/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"
#include "platform/web/Module.h"
#include "snapshots/Module.h"

// A new component class of this library has to be added to this list. Names are case-sensitive:
// SettingsController and settingsController are two separate entries.
ARBOOK_MODULE_COMPONENTS(registerComponents, ARFeaturesController, ARMenuController,
                         AndroidBackButtonController, AndroidQuitController, AndroidRepositioning,
                         AndroidWarning, AtlasFontSwitchController, AtlasSwitchController,
                         CameraPermission, CoverManager, DontDestroyCam, InstructionsLocalizer,
                         LanguageManager, LoadAtlas, LoadingIndicator, LocalizationManager,
                         LocalizationManagerScreen, MainMenuController,
                         NewResolutionSwitchController, NoDestroy, PhotoPermission, SceneLoader,
                         ScreenScaling, SettingsController, SettingsControllerBattle,
                         TextButtonReplacer, ThanksController, VTLogoController, WaitingPanel,
                         dontDestroyLoader, firstLoaderController, hideActivity, logoController,
                         secondLoaderController, settingsController)

namespace arbook::modules {

void registerApp() {
  // Static, so the calls share one flag; a local one would register again each time.
  static std::once_flag once;
  // Concurrent callers wait until the first has finished. If a registration throws, the flag stays
  // unset and the next call starts over from the top.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformWeb();
    registerPlatformUi();
    registerPlatformDialogs();
    registerPlatformDocviewer();
    registerPlatformPermissions();
    registerAppShared();
    registerAudio();
    registerSnapshots();
    registerComponents();
  });
}

}  // namespace arbook::modules
