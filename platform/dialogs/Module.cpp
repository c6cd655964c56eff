#include "platform/dialogs/Module.h"

#include <mutex>

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"

namespace eng {
void registerDialogScenarioSteps();  // DialogScenarioSteps.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    eng::addDefaultSystem<eng::DialogSystem>();
    eng::registerDialogScenarioSteps();
  });
}

}  // namespace arbook::modules
