/*
 * Makes the snapshot components known to the engine, once per process however many callers ask.
 */
#include "snapshots/Module.h"

#include <mutex>

#include "platform/dialogs/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"
#include "platform/web/Module.h"

// Lists the classes that registerComponents, called below, registers; a new component of this
// library has to be added here.
ARBOOK_MODULE_COMPONENTS(registerComponents, snapShotLoader, CreateRenderTexture, GrabRenderTexture)

namespace arbook::modules {

void registerSnapshots() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformWeb();
    registerPlatformUi();
    registerPlatformDialogs();
    registerComponents();
  });
}

}  // namespace arbook::modules
