/*
 * Flies the drone by pushing its rigid body with joystick forces, and takes over its position
 * during a return to base. ToggleEngine starts and stops the engine; BackToBase records the start
 * and end of the return, and Update then moves the craft along it step by step until the base is
 * near enough for land(). Update also eases the rotor speeds towards targets that StartEngine and
 * StopEngine set. Subclasses alter the landing and return through the virtual hooks, so the order
 * of calls in Update and BackToBase matters to them as well.
 */
#include "minigames/DroneController.h"

#include <algorithm>

#include "minigames/droneEnabler.h"
#include "platform/animation/Smoothing.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace arbook {
namespace {

constexpr float kRotorSmoothing = 1;  // seconds

// The vector must not be zero, as normalizing it would give NaN; both callers check its length
// first.
glm::quat facing(glm::vec3 flat) {
  return glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
}

}  // namespace

void DroneController::Awake() {
  activateDrone = eng::Settings::getInt(kDroneKey);
  if (!droneCollider) droneCollider = getComponent<eng::BoxCollider>();
}

void DroneController::Start() {
  helix = showChosenDrone(drone, activateDrone, droneCollider.get());
  // A body set beforehand wins. The index comes from stored settings, so it is checked against the
  // list before use.
  if (!body && activateDrone >= 0 && activateDrone < static_cast<int>(drone.size()))
    body = drone[static_cast<std::size_t>(activateDrone)];
}

void DroneController::StartEngine() {
  // Turns per second become degrees per second: 1 gives 360. Only the target changes here; Update
  // eases the current speed towards it.
  targetHelixSpeed = helixAngularSpeed * 360;
  targetRotorSpeed = rotorAngularSpeed * 360;
  if (eng::Rigidbody* rb = rigidbody()) {
    rb->useGravity = false;
    // With gravity off, nothing but drag slows the craft once the sticks are released, hence a
    // higher value than the 0.1 used with the engine off.
    rb->drag = 1;
  }
  engineRunning = true;
}

void DroneController::StopEngine() {
  targetHelixSpeed = 0;
  targetRotorSpeed = 0;
  if (eng::Rigidbody* rb = rigidbody()) {
    rb->useGravity = true;
    rb->drag = 0.1f;
  }
  engineRunning = false;
}

void DroneController::ToggleEngine() {
  if (engineRunning) {
    showEngineButtons(false);
    StopEngine();
    if (droneSound) droneSound->stop();
    return;
  }
  showEngineButtons(true);
  StartEngine();
  // A single push at full climb, given after StartEngine() has turned gravity off.
  ControlAltitude(transform(), 1);
  if (droneSound) droneSound->play();
  // The flag outlasts a landing; taking off again is what ends the old return, so the craft isn't
  // pulled along it.
  isReturning = false;
}

void DroneController::showEngineButtons(bool running) {
  if (takeOffButton) takeOffButton->setActive(!running);
  if (landButton) landButton->setActive(running);
}

void DroneController::setLandButtonTouchable(bool touchable) {
  if (landButton)
    if (auto* area = landButton->getComponent<eng::BoxCollider>()) area->setEnabled(touchable);
}

void DroneController::ControlAltitude(eng::Transform& helicopter, float vertical) {
  // The push follows the craft's own up axis; a negative value makes it sink.
  if (auto* rb = helicopter.sceneObject().getComponent<eng::Rigidbody>())
    rb->addForce(helicopter.up() * elevationSpeed * vertical);
}

void DroneController::ControlMovement(eng::Transform& helicopter, glm::vec3 move) {
  // The share of the remaining angle turned in this frame. With rotationSpeed 1 and a frame of
  // 0.02 s it is 2 percent; the clamp keeps a long frame from turning past the target.
  float fraction = std::clamp(eng::Time::deltaTime() * rotationSpeed, 0.0f, 1.0f);
  // Level is the default, so the body rolls back upright when the stick is centred.
  bodyTargetRotation = glm::quat(1, 0, 0, 0);
  if (move != glm::vec3(0.0f)) {
    glm::vec3 d = move;
    if (eng::Camera* camera = eng::Camera::main()) d = camera->transform().transformDirection(move);
    // The vertical part is dropped without rescaling, so a tilted camera weakens the push: looking
    // down by 60 degrees, a full forward stick leaves a length of 0.5.
    glm::vec3 flat(d.x, 0, d.z);
    if (auto* rb = helicopter.sceneObject().getComponent<eng::Rigidbody>())
      rb->addForce(movementSpeed * flat);
    // A camera looking straight down can leave no horizontal direction, and then there is no
    // heading to turn to.
    if (glm::length(flat) > 1e-6f) {
      helicopter.setRotation(glm::slerp(helicopter.rotation(), facing(flat), fraction));
      // The y of the cross product is the sine of the angle between way and heading, times the
      // length of flat. Facing (0,0,1) with flat (1,0,0) it is -1, so a limit of 30 rolls the body
      // by -30 degrees; once the craft faces its way the roll is 0.
      float roll = glm::cross(flat, helicopter.forward()).y * angularRollLimit;
      bodyTargetRotation = eng::eulerDegreesToQuat(glm::vec3(0, 0, roll));
    }
  }
  if (body)
    body->transform().setLocalRotation(
        glm::slerp(body->transform().localRotation(), bodyTargetRotation, fraction));
}

void DroneController::BackToBase() {
  if (!engineRunning || !basement) return;
  // The return runs between poses fixed here, so calling this again in flight starts a new return
  // from the current spot.
  startPosition = transform().position();
  startRotation = transform().rotation();
  glm::vec3 home = basement->transform().position() - startPosition;
  home.y = 0;
  // Directly above or below the base there is no horizontal direction, so the heading is kept.
  endRotation = glm::length(home) > 1e-6f ? facing(home) : startRotation;
  // Despite its name this is the fraction of the way covered, from 0 to 1.
  returnSpeed = 0;
  isReturning = true;
  if (!endsWithLanding()) return;
  isLanded = true;
  // Keeps the land button from stopping the engine halfway; land() makes it touchable again.
  setLandButtonTouchable(false);
}

void DroneController::Update() {
  float dt = eng::Time::deltaTime();
  if (basement) {
    distance = glm::distance(basement->transform().position(), transform().position());
    // Closeness alone is not enough: without landingUnderWay() a craft taking off beside its base
    // would be landed at once.
    if (distance < kLandingDistance && landingUnderWay()) land();
  }
  // Eased with the engine off too, so a quick restart picks up from the speed that is left.
  currentHelixSpeed =
      eng::smoothDamp(currentHelixSpeed, targetHelixSpeed, helixSpeedVelocity, kRotorSmoothing, dt);
  currentRotorSpeed =
      eng::smoothDamp(currentRotorSpeed, targetRotorSpeed, rotorSpeedVelocity, kRotorSmoothing, dt);
  // The sticks are still read during a return, but each return step sets the position anew and
  // clears the velocity their forces built up.
  if (isReturning && basement) returnStep();
  if (engineRunning) {
    float climb = leftJoystick ? leftJoystick->y() : 0.0f;
    if (climb != 0) ControlAltitude(transform(), climb);
    glm::vec2 stick = rigthJoystick ? rigthJoystick->position() : glm::vec2(0.0f);
    ControlMovement(transform(), glm::vec3(stick.x, 0, stick.y));
  }
  if (engineRunning || rotorsSpinWithoutEngine()) spinRotors();
  recordHeightBands();
}

void DroneController::land() {
  showEngineButtons(false);
  if (droneSound) droneSound->stop();
  targetHelixSpeed = targetRotorSpeed = 0;
  // Cleared so that the next Update, still close to the base, does not land a second time.
  isLanded = false;
  StopEngine();
  eng::Log::info("LANDED");
  setLandButtonTouchable(true);
  if (controller) controller->playReverse();
  if (playButton) playButton->playReverse();
}

void DroneController::returnStep() {
  if (transform().position().x == basement->transform().position().x) return;
  interpolateHome();
}

void DroneController::interpolateHome() {
  glm::vec3 home = basement->transform().position();
  // The clamp holds the craft at the base once the fraction passes 1.
  transform().setPosition(glm::mix(startPosition, home, std::clamp(returnSpeed, 0.0f, 1.0f)));
  if (returnSpeed < 1) transform().setRotation(glm::slerp(startRotation, endRotation, returnSpeed));
  // Added per call and not scaled by time: at 0.01 the trip takes about 100 frames whatever the
  // distance, some 1.7 s at 60 frames a second.
  returnSpeed += returnMovementSpeed;
  // Left-over velocity would let the physics carry the craft off the line between two steps.
  if (eng::Rigidbody* rb = rigidbody()) rb->setVelocity(glm::vec3(0.0f));
}

void DroneController::spinRotors() {
  float step = eng::Time::fixedDeltaTime();
  for (const eng::ObjectRef& rotor : helix)
    if (rotor) rotor->transform().rotate(glm::vec3(0, -currentHelixSpeed * step, 0));
  for (const eng::ObjectRef& rotor : tailRotors)
    if (rotor) rotor->transform().rotate(glm::vec3(0, -currentRotorSpeed * step, 0));
}

void DroneController::recordHeightBands() {
  float y = transform().position().y;
  // Both comparisons are strict, so a craft between the two heights, or exactly on one, sets
  // neither flag on that account.
  isHigh = y > highTarget;
  isLow = y < lowTarget;
}

REGISTER_COMPONENT(
    DroneController, field("drone", &DroneController::drone),
    field("activateDrone", &DroneController::activateDrone),
    field("droneCollider", &DroneController::droneCollider),
    field("helix", &DroneController::helix), field("tailRotors", &DroneController::tailRotors),
    field("elevationSpeed", &DroneController::elevationSpeed),
    field("movementSpeed", &DroneController::movementSpeed),
    field("rotationSpeed", &DroneController::rotationSpeed),
    field("leftJoystick", &DroneController::leftJoystick),
    field("rigthJoystick", &DroneController::rigthJoystick),
    field("basement", &DroneController::basement), field("body", &DroneController::body),
    field("helixAngularSpeed", &DroneController::helixAngularSpeed),
    field("rotorAngularSpeed", &DroneController::rotorAngularSpeed),
    field("currentHelixSpeed", &DroneController::currentHelixSpeed),
    field("targetHelixSpeed", &DroneController::targetHelixSpeed),
    field("currentRotorSpeed", &DroneController::currentRotorSpeed),
    field("targetRotorSpeed", &DroneController::targetRotorSpeed),
    field("angularRollLimit", &DroneController::angularRollLimit),
    field("isReturning", &DroneController::isReturning),
    field("returnSpeed", &DroneController::returnSpeed),
    field("returnMovementSpeed", &DroneController::returnMovementSpeed),
    field("droneSound", &DroneController::droneSound),
    field("takeOffButton", &DroneController::takeOffButton),
    field("landButton", &DroneController::landButton),
    field("distance", &DroneController::distance), field("isLanded", &DroneController::isLanded),
    field("controller", &DroneController::controller),
    field("playButton", &DroneController::playButton),
    field("highTarget", &DroneController::highTarget),
    field("lowTarget", &DroneController::lowTarget), field("isHigh", &DroneController::isHigh),
    field("isLow", &DroneController::isLow),
    field("engineRunning", &DroneController::engineRunning),
    handler("ToggleEngine", &DroneController::ToggleEngine),
    handler("BackToBase", &DroneController::BackToBase),
    handler("StartEngine", &DroneController::StartEngine),
    handler("StopEngine", &DroneController::StopEngine))

}  // namespace arbook
