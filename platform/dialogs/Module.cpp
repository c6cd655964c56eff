/*
 * Registers the dialog system, its scenario step and its overlay, once per process and after the
 * engine, render and UI modules.
 */
#include "platform/dialogs/Module.h"

#include <mutex>

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

namespace eng {
void registerDialogScenarioSteps();  // DialogScenarioSteps.cpp
void registerDialogOverlay();        // DialogOverlay.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformDialogs() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished, so nobody returns from this
  // function with the registration half done.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformUi();
    eng::addDefaultSystem<eng::DialogSystem>();
    eng::registerDialogScenarioSteps();
    eng::registerDialogOverlay();
  });
}

}  // namespace arbook::modules
