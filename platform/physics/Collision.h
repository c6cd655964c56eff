#pragma once
// What a contact notification carries. OnCollisionEnter/Stay/Exit(const Collision&) are called on
// the components of both colliders' objects (and of their rigid bodies' objects, when those are
// other objects), after the physics step in which the contact began, went on or ended. Each side
// sees itself as "this": a Collision describes the other side.
//
// Everything in it is a handle, so a Collision may be kept (a list of recent contacts): a collider
// destroyed since reads as null.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

struct ContactPoint {
  glm::vec3 point{0.0f};               // world space, midway between the two surfaces
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing from the other collider towards this one
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
  float separation = 0;  // distance between the surfaces; negative while they overlap
};

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's rigid body (null for static scenery)
  ObjectRef sceneObject;     // the other collider's object
  // The other side's velocity minus this side's, both taken before the step (static scenery
  // stands still). For a ball falling at 5 m/s onto the floor the ball sees (0, 5, 0).
  glm::vec3 relativeVelocity{0.0f};
  // Total impulse the contact applied to this side during the step (N·s).
  glm::vec3 impulse{0.0f};
  // The points of the step. An exit carries the last points the contact had.
  std::vector<ContactPoint> contacts;

  const ContactPoint& contact(std::size_t i) const { return contacts.at(i); }
  std::size_t contactCount() const { return contacts.size(); }
};

}  // namespace eng
