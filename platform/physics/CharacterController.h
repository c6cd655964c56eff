#pragma once
// A capsule that walks: move() slides it through the world, stopping at and gliding along whatever
// solid collider is in the way (triggers are passed through, and report as usual). It is moved
// only by move(), never by the simulation; rigid bodies bump against it as against a moving wall.
// It counts as a rigid body for trigger and contact notifications.
//
//   CollisionFlags f = controller.move((direction * speed + glm::vec3(0, vy, 0)) * dt);
//   if (controller.isGrounded()) vy = 0;
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace eng {

// Where the last move touched something (flags combine).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
 public:
  glm::vec3 center{0.0f, 1.0f, 0.0f};  // capsule centre, local space
  float radius = 0.5f;
  float height = 2.0f;           // tip to tip, upright (local y)
  float skinWidth = 0.01f;       // gap kept between the capsule and what it touches
  float minMoveDistance = 0.0f;  // shorter moves are ignored

  // Moves by the world-space displacement, colliding and sliding; returns where it touched.
  CollisionFlags move(glm::vec3 motion);
  // Whether the last move touched something below.
  bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The displacement actually made by the last move, per second of that frame.
  glm::vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override { return ColliderShape::Capsule; }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 shapeSize() const override { return {radius, height, 1.0f}; }

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
};

}  // namespace eng

ARBOOK_ENUM(eng::CollisionFlags, {"None", eng::CollisionFlags::None},
            {"Sides", eng::CollisionFlags::Sides}, {"Above", eng::CollisionFlags::Above},
            {"Below", eng::CollisionFlags::Below})
