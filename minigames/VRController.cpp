/*
 * Switches between the AR view and the stereo view by changing camera depths and playing fades.
 * Start fills the two lists, and the switch handler then walks them, skipping references that are
 * gone.
 */
#include "minigames/VRController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

// Looked up once the whole scene is active.
void VRController::Start() {
  // Eyes listed in the scene data are kept; the search is for an empty list only, and likewise for
  // the controls below.
  if (vrCameras.empty())
    if (eng::ObjectRef rig = eng::find("VRCamera"))
      for (eng::Camera* eye : rig->getComponentsInChildren<eng::Camera>(true))
        vrCameras.emplace_back(eye);
  if (controls.empty())
    for (const char* container : {"JoystickContainer", "PlayContainer", "LifeSizeContainer"})
      if (eng::ObjectRef holder = eng::find(container))
        for (ui::TweenAlpha* fade : ui::Tween::below<ui::TweenAlpha>(*holder))
          controls.emplace_back(fade);
}

void VRController::OnSwitchCamera() {
  isVR = !isVR;
  // The cameras stay enabled either way; only their depth moves, between 0 in front and -2 behind.
  for (const auto& eye : vrCameras)
    if (eye) eye->depth = isVR ? kShownDepth : kHiddenDepth;
  for (const auto& fade : controls) {
    if (!fade) continue;
    if (isVR)
      fade->playForward();
    else
      fade->playReverse();
  }
}

REGISTER_COMPONENT(VRController, field("vrCameras", &VRController::vrCameras),
                   field("controls", &VRController::controls), field("isVR", &VRController::isVR),
                   handler("OnSwitchCamera", &VRController::OnSwitchCamera))

}  // namespace arbook
