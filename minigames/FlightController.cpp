/*
 * Two delayed routines drive the flight. BeginFly and EndFly start both: moveAfter sets the moving
 * and rising flags that Update reads each frame to ease the height, and switchAfter swaps the
 * animator's controller and tells the CharacterBehaviour. Awake has to run first, since it
 * captures the controller and the height that the character later returns to.
 */
#include "minigames/FlightController.h"

#include <algorithm>

#include "battle/HashID.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void FlightController::Awake() {
  if (!animator) animator = getComponentInChildren<eng::Animator>(true);
  // The animator's current controller replaces whatever the field held before, so it must be read
  // before any switch to flight.
  if (animator) defaultAnimatorController = animator->controller;
  // The walking controller is an override wrapped around the default one.
  // SwitchToDefaultController puts this wrapper on the animator, not the default controller
  // itself.
  if (defaultAnimatorController)
    walkAnimatorController =
        std::make_shared<eng::AnimatorOverrideController>(defaultAnimatorController);
  // World height at the time of Awake, which the descent in Update eases towards.
  defaultHeight = transform().position().y;
  diffHeight = flyingHeight - defaultHeight;
  if (!currentBehaviour) currentBehaviour = getComponent<CharacterBehaviour>();
}

void FlightController::BeginFly() {
  if (animator) animator->crossFade(HashID::StateBeginFly, switchToFlyTransitionDuration);
  // The two waits run side by side. With the default values the controller changes after 0.05 s,
  // as the cross-fade ends, while the climb starts only after 1 s.
  startRoutine(moveAfter(risingDelay, true));
  startRoutine(switchAfter(switchToFlyTransitionDuration, true));
}

void FlightController::EndFly() {
  if (animator) animator->crossFade(HashID::StateEndFly, switchToFlyTransitionDuration);
  startRoutine(moveAfter(descendingDelay, false));
  startRoutine(switchAfter(switchToFlyTransitionDuration, false));
}

eng::Routine FlightController::moveAfter(float delay, bool up) {
  co_await eng::waitSeconds(delay);
  // Until the first of these routines gets here, Update just records the height and leaves the
  // character where it is.
  moving = true;
  rising = up;
}

eng::Routine FlightController::switchAfter(float delay, bool toFlight) {
  co_await eng::waitSeconds(delay);
  if (toFlight)
    SwitchToFlightController();
  else
    SwitchToDefaultController();
}

void FlightController::SwitchController() {
  if (flying)
    SwitchToDefaultController();
  else
    SwitchToFlightController();
}

void FlightController::SwitchToFlightController() {
  if (animator && flightAnimatorController) animator->setController(flightAnimatorController);
  flying = true;
  if (currentBehaviour) currentBehaviour->SwitchToFly(true);
}

void FlightController::SwitchToDefaultController() {
  if (animator && defaultAnimatorController) animator->setController(walkAnimatorController);
  flying = false;
  if (currentBehaviour) currentBehaviour->SwitchToFly(false);
}

// Clips are searched in order, so the first of several with the same name wins. The names are
// logged up to and including the match.
float FlightController::GetAnimationLenght(const std::string& name) const {
  if (!animator || !animator->controller) return 0;
  for (const eng::AnimationClip* clip : animator->controller->animationClips()) {
    eng::Log::info(clip->name);
    if (clip->name == name) return clip->length;
  }
  return 0;
}

void FlightController::Update() {
  eng::Transform& body = transform();
  currentHeight = body.localPosition().y;
  if (!moving) return;
  glm::vec3 at = body.position();
  float dt = eng::Time::deltaTime();
  if (rising) {
    // Part of the remaining distance covered this frame: with lerpSpeed 4 and a frame of 1/60 s it
    // is 4 * 3 / 60 = 0.2. The clamp to 1 keeps a long frame from overshooting the height.
    float fraction = std::clamp(dt * lerpSpeed * 3, 0.0f, 1.0f);
    body.setPosition(glm::mix(at, glm::vec3(at.x, flyingHeight, at.z), fraction));
  } else if (body.localPosition().y > kGroundHeight) {
    // A third of the climbing rate, about 0.067 of the remaining distance for the same frame.
    float fraction = std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
    body.setPosition(glm::mix(at, glm::vec3(at.x, defaultHeight, at.z), fraction));
  }
}

// walkAnimatorController is not listed here, because Awake builds it from the default controller.
REGISTER_COMPONENT(
    FlightController, field("animator", &FlightController::animator),
    field("defaultAnimatorController", &FlightController::defaultAnimatorController),
    field("flightAnimatorController", &FlightController::flightAnimatorController),
    field("flying", &FlightController::flying),
    field("switchToFlyTransitionDuration", &FlightController::switchToFlyTransitionDuration),
    field("flyingHeight", &FlightController::flyingHeight),
    field("defaultHeight", &FlightController::defaultHeight),
    field("diffHeight", &FlightController::diffHeight), field("moving", &FlightController::moving),
    field("rising", &FlightController::rising),
    field("risingDelay", &FlightController::risingDelay),
    field("descendingDelay", &FlightController::descendingDelay),
    field("lerpSpeed", &FlightController::lerpSpeed),
    field("currentBehaviour", &FlightController::currentBehaviour),
    field("currentHeight", &FlightController::currentHeight),
    handler("BeginFly", &FlightController::BeginFly), handler("EndFly", &FlightController::EndFly),
    handler("SwitchController", &FlightController::SwitchController),
    handler("SwitchToFlightController", &FlightController::SwitchToFlightController),
    handler("SwitchToDefaultController", &FlightController::SwitchToDefaultController))

}  // namespace arbook
