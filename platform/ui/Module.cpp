/*
 * Registers the UI kit with the engine in one fixed sequence that runs once per process. The
 * engine, input, render and physics modules go first, then the UI components, the default
 * UISystem, and finally the scenario steps and the draw contributor.
 */
#include "platform/ui/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/UISystem.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, Tween, TweenAlpha, TweenColor, TweenPosition,
                         TweenRotation, TweenScale, UIAtlas, UIButton, UICamera, UICenterOnChild,
                         UICenterOnClick, UIDragDropItem, UIDragDropSurface, UIDragDropContainer,
                         UIDragScrollView, UIFont, UIGrid, UIJoystick, UILabel, UIPanel, UIRect,
                         UIRoot, UIScrollView, UISlider, UISprite, UISpriteAnimation, UITable,
                         UITexture, UIToggle, UIWidget, UIWrapContent)

namespace arbook::ui {
// Declared here without a header, so a changed parameter list in the defining file shows up only
// when linking.
void registerUiScenarioSteps();    // UIScenarioSteps.cpp
void registerUiDrawContributor();  // UIDrawContributor.cpp
}  // namespace arbook::ui

namespace arbook::modules {

void registerPlatformUi() {
  static std::once_flag once;
  // Concurrent callers wait until the first has finished. If a step throws, the flag stays unset
  // and the next call runs the whole sequence again.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerComponents();
    eng::addDefaultSystem<arbook::ui::UISystem>();
    arbook::ui::registerUiScenarioSteps();
    arbook::ui::registerUiDrawContributor();
  });
}

}  // namespace arbook::modules
