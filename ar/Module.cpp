/*
 * Registers the component classes of this library together with the modules they build on, in one
 * call that may be repeated. The platform modules come first, then the shared application module,
 * then the classes listed here.
 */
#include "ar/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "platform/ar/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, AssignTrackerLibrary, AugmentedImageSceneLoader,
                         AugmentedImageTracker, AugmentedImageTrackerAppearAt,
                         AugmentedImageTrackerScene, CameraController, LookAtCam, MarkerAnchor,
                         ResetCamera, SessionReloader, ShadowFollower, SyncCamera, ToggleManagers,
                         cameraResize, forceRotation, lightSwitch)

namespace arbook::modules {

void registerAr() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished; if a registration throws, the flag
  // stays unset and the next call tries again.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformUi();
    registerPlatformAr();
    registerAppShared();
    registerComponents();
  });
}

}  // namespace arbook::modules
