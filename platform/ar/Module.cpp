/*
 * Registers the AR components, the marker scenario step and the camera background, after the
 * engine and render modules they build on, once per process.
 */
#include "platform/ar/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/render/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, ArSession, PlaneManager, FaceManager, ArSessionOrigin,
                         TrackedImageManager)

namespace eng {
// Declared by hand, so a change of name or parameters in the defining files must be repeated here.
void registerMarkerScenarioStep();  // MarkerScenarioStep.cpp
void registerArCameraBackground();  // ArCameraBackground.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformAr() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerComponents();
    eng::registerMarkerScenarioStep();
    eng::registerArCameraBackground();
  });
}

}  // namespace arbook::modules
