/*
 * Carries out a requested move, through the physics world when there is one and freely otherwise,
 * then derives the velocity from the distance really covered.
 */
#include "platform/physics/CharacterController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

CollisionFlags CharacterController::move(glm::vec3 motion) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (glm::length(motion) < minMoveDistance) {
    velocity_ = glm::vec3(0);
    // Keeps the flags of the last real move, so a grounded controller stays grounded through
    // ignored moves.
    return flags_;
  }
  glm::vec3 before = transform().position();
  if (world) {
    flags_ = world->moveCharacter(*this, motion);
  } else {
    transform().setPosition(before + motion);
    flags_ = CollisionFlags::None;
  }
  float dt = Time::deltaTime();
  // Uses the achieved displacement: 0.1 units in 0.02 s gives 5, and a fully blocked move gives 0.
  velocity_ = dt > 0 ? (transform().position() - before) / dt : glm::vec3(0);
  return flags_;
}

REGISTER_COMPONENT_DERIVED(CharacterController, Collider,
                           field("center", &CharacterController::center),
                           field("radius", &CharacterController::radius),
                           field("height", &CharacterController::height),
                           field("skinWidth", &CharacterController::skinWidth),
                           field("minMoveDistance", &CharacterController::minMoveDistance))

}  // namespace eng
