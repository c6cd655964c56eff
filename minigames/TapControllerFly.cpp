/*
 * Runs the ant's hop as one routine, started by a touch on the creature or by the "OnQuickFly"
 * handler. The routine switches the fly toggle, the life-size fade, the animation, the sound and
 * the touch areas together, waits, then switches them back. Each reference is checked before use,
 * so a missing one drops only its own part of the hop.
 */
#include "minigames/TapControllerFly.h"

#include "audio/AudioLogic.h"
#include "minigames/CreatureTouch.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace arbook {

void TapControllerFly::Awake() {
  if (!mainCollider) mainCollider = getComponentInChildren<eng::SphereCollider>(true);
  if (!animatorController) animatorController = getComponentInChildren<eng::Animator>(true);
}

void TapControllerFly::Update() {
  if (creatureTouchBegan()) OnQuickFly();
}

void TapControllerFly::OnQuickFly() {
  startRoutine(quickFly());
}

eng::Routine TapControllerFly::quickFly() {
  if (flyToggle) flyToggle->flying = true;
  if (lifeSizeContainer) lifeSizeContainer->playForward();
  // Touches go off before the wait, so Update sees no new tap on the creature's collider while
  // this hop is in the air.
  setTouchable(false);
  if (animatorController) animatorController->setBool("isFlying", true);
  AudioLogic::Play("Fly", 0.2f, true);
  co_await eng::waitSeconds(kHopSeconds);
  if (flyToggle) {
    flyToggle->isHeadingBack = true;
    flyToggle->flying = false;
  }
  AudioLogic::Stop("Fly", 0.8f);
  if (lifeSizeContainer) lifeSizeContainer->playReverse();
  if (animatorController) animatorController->setBool("isFlying", false);
  setTouchable(true);
}

// The fly button's touch area and the creature's own.
void TapControllerFly::setTouchable(bool touchable) {
  // Only a box collider on the toggle's own object is switched; children are not searched.
  if (flyToggle)
    if (auto* button = flyToggle->sceneObject().getComponent<eng::BoxCollider>())
      button->setEnabled(touchable);
  if (mainCollider) mainCollider->setEnabled(touchable);
}

REGISTER_COMPONENT(TapControllerFly, field("mainCollider", &TapControllerFly::mainCollider),
                   field("flyToggle", &TapControllerFly::flyToggle),
                   field("lifeSizeContainer", &TapControllerFly::lifeSizeContainer),
                   field("animatorController", &TapControllerFly::animatorController),
                   handler("OnQuickFly", &TapControllerFly::OnQuickFly))

}  // namespace arbook
