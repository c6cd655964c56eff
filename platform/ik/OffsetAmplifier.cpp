/*
 * Turns sudden changes in an object's velocity into an offset on the body effector, which the
 * solver consumes later in the same frame. The state carried between frames is the last position
 * and a smoothed velocity that lags behind the real one; at steady speed the two meet and the
 * offset fades.
 */
#include "platform/ik/OffsetAmplifier.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ik/IKSystem.h"

namespace arbook::ik {

FullBodyBipedIK* OffsetAmplifier::solver() const {
  if (FullBodyBipedIK* s = ik.get()) return s;
  return getComponent<FullBodyBipedIK>();
}

void OffsetAmplifier::modify(float dt) {
  FullBodyBipedIK* s = solver();
  if (!s || dt <= 0) return;
  eng::SceneObject* mover = body ? body.get() : &s->sceneObject();
  if (!mover) return;
  glm::vec3 position = mover->transform().position();
  // The first frame after enabling measures zero velocity, so a move made while disabled causes no
  // jolt.
  if (!primed_) {
    lastPosition_ = position;
    primed_ = true;
  }
  glm::vec3 velocity = (position - lastPosition_) / dt;
  lastPosition_ = position;
  // At 2 m/s from rest, dt 0.02 and smoothing 3, the smoothed value reaches 0.12; the difference
  // 1.88 times 0.2 is 0.376, cut to 0.3.
  smoothedVelocity_ += (velocity - smoothedVelocity_) * std::min(1.0f, dt * smoothing);
  glm::vec3 offset = (velocity - smoothedVelocity_) * multiplier * std::clamp(weight, 0.0f, 1.0f);
  if (glm::length(offset) > maxOffset) offset = glm::normalize(offset) * maxOffset;
  lastOffset_ = offset;
  // Added rather than assigned, so several modifiers can push the same solver.
  s->bodyEffector.positionOffset += offset;
}

void OffsetAmplifier::OnEnable() {
  primed_ = false;
  smoothedVelocity_ = glm::vec3(0);
  if (IKSystem* s = IKSystem::current()) s->add(*this);
}

void OffsetAmplifier::OnDisable() {
  if (IKSystem* s = IKSystem::current()) s->remove(*this);
  lastOffset_ = glm::vec3(0);
}

}  // namespace arbook::ik

using arbook::ik::OffsetAmplifier;
REGISTER_COMPONENT(OffsetAmplifier, field("ik", &OffsetAmplifier::ik),
                   field("body", &OffsetAmplifier::body), field("weight", &OffsetAmplifier::weight),
                   field("multiplier", &OffsetAmplifier::multiplier),
                   field("maxOffset", &OffsetAmplifier::maxOffset),
                   field("smoothing", &OffsetAmplifier::smoothing))
