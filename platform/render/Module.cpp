/*
 * Registers this library's components, scenario steps and default render system once per process,
 * after the engine and input modules it builds on.
 */
#include "platform/render/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Module.h"
#include "platform/render/RenderSystem.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, Camera, Light, MeshFilter, MeshRenderer, Renderer,
                         SkinnedMeshRenderer)

namespace eng {
void registerRenderScenarioSteps();     // RenderScenarioSteps.cpp
void registerScreenshotScenarioStep();  // ScreenshotScenarioStep.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformRender() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished, so none returns to a half-done
  // registration.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerComponents();
    eng::registerRenderScenarioSteps();
    eng::addDefaultSystem<eng::RenderSystem>();
    eng::registerScreenshotScenarioStep();
  });
}

}  // namespace arbook::modules
