/*
 * Turns gestures into an orbit around a target. The gesture handlers change only the requested
 * values x, y and distance; LateUpdate() damps the angles towards them, clamps them and places the
 * camera. The subscriptions last from OnEnable() to OnDisable(), and each enabling starts again
 * from the camera's present angles and the start distance.
 */
#include "explore/OrbitCamTouches.h"
#include "platform/animation/Smoothing.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/gestures/TouchGestures.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {
// Corrects by a single turn before clamping. With limits -20 and 80, 370 becomes 10, while 350 is
// not wrapped and ends at 80.
float OrbitCamTouches::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void OrbitCamTouches::OnEnable() {
  using gestures::Gesture;
  using gestures::GestureType;
  using gestures::TouchGestures;
  // The callbacks capture this, so the ids are kept for OnDisable() to end them.
  subscriptions_ = {
      TouchGestures::subscribe(*this, GestureType::Drag,
                               [this](const Gesture& g) { OnDrag(g.touchCount, g.deltaPosition); }),
      TouchGestures::subscribe(*this, GestureType::PinchIn,
                               [this](const Gesture& g) { OnPinchIn(g.deltaPinch); }),
      TouchGestures::subscribe(*this, GestureType::PinchOut,
                               [this](const Gesture& g) { OnPinchOut(g.deltaPinch); })};
  distance = startDistance();
  glm::vec3 angles = transform().eulerAngles();
  // x is the turn about the vertical axis and y the tilt, hence the crossed assignment. Setting
  // the smoothed values too keeps the camera from swinging at the start.
  x = xSmooth = angles.y;
  y = ySmooth = angles.x;
}

void OrbitCamTouches::OnDisable() {
  for (std::uint64_t id : subscriptions_) gestures::TouchGestures::unsubscribe(id);
  subscriptions_.clear();
}

void OrbitCamTouches::Start() {
  if (auto* body = getComponent<eng::Rigidbody>())
    body->constraints = body->constraints | eng::RigidbodyConstraints::FreezeRotation;
}

void OrbitCamTouches::OnDrag(int touchCount, glm::vec2 movement) {
  if (touchCount != 1) return;
  // The clamp comes before the movement, so a request can pass a limit by one drag step;
  // LateUpdate() clamps the smoothed angle. With xSpeed 250, one pixel asks for 5 degrees.
  x = std::clamp(x, xMinLimit, xMaxLimit);
  y = std::clamp(y, yMinLimit, yMaxLimit);
  y -= movement.y * ySpeed * 0.02f;
  x += movement.x * xSpeed * 0.02f;
}

void OrbitCamTouches::OnPinchIn(float pinchDelta) {
  distance = std::clamp(distance + eng::Time::deltaTime() * pinchDelta * pinchMultiplier, zoomMin,
                        zoomMax);
}

void OrbitCamTouches::OnPinchOut(float pinchDelta) {
  distance = std::clamp(distance - eng::Time::deltaTime() * pinchDelta * pinchMultiplier, zoomMin,
                        zoomMax);
}

void OrbitCamTouches::LateUpdate() {
  eng::SceneObject* t = target.get();
  if (!t) return;
  float dt = eng::Time::deltaTime();
  xSmooth =
      ClampAngle(eng::smoothDamp(xSmooth, x, xVelocity, smoothTime, dt), xMinLimit, xMaxLimit);
  ySmooth =
      ClampAngle(eng::smoothDamp(ySmooth, y, yVelocity, smoothTime, dt), yMinLimit, yMaxLimit);
  rotation = eng::eulerDegreesToQuat({ySmooth, xSmooth, 0.0f});
  // The camera sits behind the target along its own view axis: distance 5 with factor 2 puts it 10
  // units away.
  posSmooth = t->transform().position() + rotation * glm::vec3(0, 0, -distance * offsetFactor());
  // With xSpeed 250, a frame of 0.016 s gives 4, clamped to 1, so the pose is taken over at once
  // and the softness comes from the damped angles.
  float step = std::clamp(dt * xSpeed, 0.0f, 1.0f);
  transform().setLocalRotation(glm::slerp(transform().localRotation(), rotation, step));
  transform().setPosition(glm::mix(transform().position(), posSmooth, step));
}

#define ORBIT_FIELDS(C)                                                                          \
  field("target", &C::target), field("pinchMultiplier", &C::pinchMultiplier),                    \
      field("zoomMin", &C::zoomMin), field("zoomMax", &C::zoomMax), field("xSpeed", &C::xSpeed), \
      field("ySpeed", &C::ySpeed), field("xMinLimit", &C::xMinLimit),                            \
      field("xMaxLimit", &C::xMaxLimit), field("yMinLimit", &C::yMinLimit),                      \
      field("yMaxLimit", &C::yMaxLimit), field("smoothTime", &C::smoothTime),                    \
      field("distance", &C::distance), field("x", &C::x), field("y", &C::y),                     \
      handler("OnDrag", &C::OnDrag), handler("OnPinchIn", &C::OnPinchIn),                        \
      handler("OnPinchOut", &C::OnPinchOut)

REGISTER_COMPONENT(OrbitCamTouches, ORBIT_FIELDS(OrbitCamTouches))

}  // namespace arbook
