/*
 * Steers an object in a straight line over the horizontal plane towards its destination; no route
 * around obstacles is computed here. Each Update takes the velocity wanted by desiredVelocity,
 * approaches it within the acceleration limit, then moves and turns the transform. Arriving does
 * not clear hasPath_; resetPath does.
 */
#include "platform/physics/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace eng {

namespace {
glm::vec3 flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}
}  // namespace

bool NavMeshAgent::setDestination(glm::vec3 target) {
  destination_ = target;
  hasPath_ = true;
  return true;
}

// Without a path the agent's own position is returned, in line with a remainingDistance of 0.
glm::vec3 NavMeshAgent::destination() const {
  return hasPath_ ? destination_ : transform().position();
}

void NavMeshAgent::resetPath() {
  hasPath_ = false;
  velocity_ = glm::vec3(0);
}

// The path is kept, so the agent sets off again from the new place.
void NavMeshAgent::warp(glm::vec3 position) {
  transform().setPosition(position);
  velocity_ = glm::vec3(0);
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? glm::length(flat(destination_ - transform().position())) : 0.0f;
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped) return glm::vec3(0);
  glm::vec3 toGoal = flat(destination_ - transform().position());
  float distance = glm::length(toGoal);
  // The small floor also keeps the division by distance below away from zero when stoppingDistance
  // is 0.
  if (distance <= std::max(stoppingDistance, 1e-4f)) return glm::vec3(0);
  float wanted = speed;
  if (autoBraking && acceleration > 0) {
    // Slow down so that braking at `acceleration` ends at the stopping distance.
    float left = distance - stoppingDistance;
    // From v² = 2·a·d: with acceleration 8 and 1 unit left the speed is capped at 4.
    wanted = std::min(wanted, std::sqrt(2 * acceleration * left));
  }
  return toGoal / distance * wanted;
}

void NavMeshAgent::Update() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;
  glm::vec3 wanted = desiredVelocity();
  glm::vec3 change = wanted - velocity_;
  float maxChange = acceleration * dt;
  // With acceleration 8 and dt 0.1 the velocity changes by at most 0.8 per frame. When the limit
  // is 0 the whole change is applied at once.
  if (glm::length(change) > maxChange && maxChange > 0) change = glm::normalize(change) * maxChange;
  velocity_ += change;
  // Stopping or losing the path takes effect at once, without braking.
  if (!hasPath_ || isStopped) velocity_ = glm::vec3(0);
  // The velocity is already up to date here, so other code can read it and move the object itself;
  // turning is skipped as well.
  if (!updatePosition) return;
  Transform& t = transform();
  glm::vec3 step = velocity_ * dt;
  // Never run past the destination.
  if (hasPath_ && glm::length(step) > remainingDistance()) step = flat(destination_ - t.position());
  t.setPosition(t.position() + step);
  if (updateRotation && glm::length(velocity_) > 1e-4f) {
    glm::quat facing = glm::quatLookAtLH(glm::normalize(velocity_), glm::vec3(0, 1, 0));
    float angle = glm::degrees(glm::angle(facing * glm::inverse(t.rotation())));
    float turn = angularSpeed * dt;
    // With 60 degrees to go and 12 allowed this frame, slerp covers 0.2 of the way. The first
    // branch also avoids dividing by an angle of 0.
    t.setRotation(angle <= turn ? facing : glm::slerp(t.rotation(), facing, turn / angle));
  }
}

REGISTER_COMPONENT(NavMeshAgent, field("speed", &NavMeshAgent::speed),
                   field("acceleration", &NavMeshAgent::acceleration),
                   field("angularSpeed", &NavMeshAgent::angularSpeed),
                   field("stoppingDistance", &NavMeshAgent::stoppingDistance),
                   field("autoBraking", &NavMeshAgent::autoBraking),
                   field("updatePosition", &NavMeshAgent::updatePosition),
                   field("updateRotation", &NavMeshAgent::updateRotation),
                   field("isStopped", &NavMeshAgent::isStopped))

}  // namespace eng
