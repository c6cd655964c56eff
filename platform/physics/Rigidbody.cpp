/*
 * Collects what the app asks of a body between physics steps. Velocities, forces, moves and sleep
 * changes are only recorded in members here, which PhysicsWorld reaches as a friend, whereas
 * setting position or rotation writes the transform at once and also raises a flag. Enabling and
 * disabling the component adds it to and removes it from the current world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::setVelocity(glm::vec3 v) {
  // velocity() returns the new value straight away; the flag marks it as a request.
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

glm::vec3 Rigidbody::position() const {
  return transform().position();
}

void Rigidbody::setPosition(glm::vec3 p) {
  transform().setPosition(p);
  teleported_ = true;
}

glm::quat Rigidbody::rotation() const {
  return transform().rotation();
}

void Rigidbody::setRotation(glm::quat q) {
  transform().setRotation(q);
  teleported_ = true;
}

void Rigidbody::movePosition(glm::vec3 p) {
  // A later call before the step replaces this target, whereas forces add up.
  pendingMovePosition_ = p;
}

void Rigidbody::moveRotation(glm::quat q) {
  pendingMoveRotation_ = q;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
  // Each mode has its own sum because mass and step time enter differently. Two Force calls of 5 N
  // along one axis leave 10 N pending.
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange_ += force;
      break;
  }
}

void Rigidbody::addRelativeForce(glm::vec3 localForce, ForceMode mode) {
  // Uses the rotation at the time of the call; turning the body afterwards does not redirect the
  // force.
  addForce(rotation() * localForce, mode);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      pendingAngularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularChange_ += torque;
      break;
  }
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  addForce(force, mode);
  // The lever arm runs from the centre of mass: (0, 10, 0) applied 1 m along +x adds torque (0, 0,
  // 10), and a push through the centre adds none.
  addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::setCenterOfMass(glm::vec3 localPoint) {
  centerOfMass_ = localPoint;
  centerOfMassFixed_ = true;
}

void Rigidbody::resetCenterOfMass() {
  // Only the flag changes here; centerOfMass_ keeps its old value for now.
  centerOfMassFixed_ = false;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  // Rotated but not scaled, since the offset is already in world units.
  return position() + rotation() * centerOfMass_;
}

void Rigidbody::sleep() {
  // Sleep and wake requests cancel each other, so the last call before the step wins.
  sleepRequested_ = true;
  wakeRequested_ = false;
  sleeping_ = true;
}

void Rigidbody::wakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
  sleeping_ = false;
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->addBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->removeBody(*this);
}

REGISTER_COMPONENT(Rigidbody, field("mass", &Rigidbody::mass), field("drag", &Rigidbody::drag),
                   field("angularDrag", &Rigidbody::angularDrag),
                   field("useGravity", &Rigidbody::useGravity),
                   field("isKinematic", &Rigidbody::isKinematic),
                   field("constraints", &Rigidbody::constraints))

}  // namespace eng
