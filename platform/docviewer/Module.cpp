/*
 * Registers the document viewer's scenario step once per process, after the engine module. The
 * viewer system itself is added on first use by DocumentViewer::system.
 */
#include "platform/docviewer/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"

namespace eng {
void registerDocumentScenarioStep();  // DocumentScenarioStep.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformDocviewer() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    eng::registerDocumentScenarioStep();
  });
}

}  // namespace arbook::modules
