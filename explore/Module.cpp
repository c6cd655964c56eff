/*
 * Registers the explore components together with the modules they build on. registerExplore()
 * calls the platform modules and audio first and the list of this library's own classes last, all
 * under one once-flag.
 */
#include "explore/Module.h"

#include <mutex>

#include "audio/Module.h"
#include "platform/animation/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/gestures/Module.h"
#include "platform/input/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"
#include "platform/web/Module.h"

// Builds registerComponents() from the class names, the lower-case ones included. A new component
// of this library has to be added here to be registered with the rest.
ARBOOK_MODULE_COMPONENTS(
    registerComponents, AnimationStarter, CameraInspection, CenterCurrentInsect, ChildButtonEnabler,
    CircleFiller, CountryData, CountryDetection, DietController, DiveMouseLook,
    DraggableObjectSpinner, DraggableObjectSpinnerEarth, DraggableObjectSpinnerYlocked,
    EarthController, ExagonalAnimationStarter, GrowPointer, GyroCam, GyroControl, HabitatController,
    HeartController, HearthFiller, HotSpotFiller, HotSpotSelector, InfoPointTransitions,
    InformationPanelTweens, InsectModelSelector, InsectProperties, InsectSelectionController,
    LifespanController, LocationController, ModeController, OrbitCamTouches, OrbitCamTouchesNew,
    ResetEarth, RoundButtonsController, ScaleFiller, SetMode, SetZoom, SizeController, TouchInput,
    TouchLook, UpAndDown, WorldMapLocationTextManager, ZoomPitch, animateBackgroundTexture,
    eyeAnimator, scaleLoop, scrollController, weightController)

namespace arbook::modules {

void registerExplore() {
  static std::once_flag once;
  // Concurrent callers wait until the first call has finished, so none goes on with a half-filled
  // registry. If a step throws, the flag stays unset and the next call runs the whole sequence
  // again.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformAnimation();
    registerPlatformWeb();
    registerPlatformUi();
    registerPlatformGestures();
    registerAudio();
    registerComponents();
  });
}

}  // namespace arbook::modules
