#pragma once
// The physics world: the engine system that runs the simulation on Bullet. Components do not call
// it directly; they use Rigidbody, the colliders, CharacterController and the Physics queries.
//
// Each physics step (Engine.h, frame step 3):
//   physicsStep       bring Bullet up to date (colliders added, removed or reshaped, bodies'
//                     settings, transforms moved by the app, requested velocities, forces, moves),
//                     then advance the simulation by the fixed step and write poses back
//   afterPhysicsStep  compare this step's touching pairs with the last step's and send the
//                     contact and trigger notifications, pair by pair in a stable order
// Everything happens on the main thread; two runs of the same scene give the same poses.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace eng {

class Engine;
class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The world of the running engine, or null when the engine runs without physics.
  static PhysicsWorld* current();

  void physicsStep(double fixedDeltaTime) override;
  void afterPhysicsStep() override;
  void onComponentDestroyed(Component& component) override;

  // Called by the components as they are enabled and disabled.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(glm::vec3 g) { gravity_ = g; }

  // Queries (see Physics.h).
  void syncTransforms();
  std::vector<RaycastHit> raycast(const Ray& ray, float maxDistance, int layerMask,
                                  QueryTriggers triggers, bool all);
  // The character controller's collide-and-slide (see CharacterController.h).
  CollisionFlags moveCharacter(CharacterController& controller, glm::vec3 motion);

  // Number of Bullet collision objects (bodies and loose colliders), for tests and benchmarks.
  int objectCount() const;

  struct Impl;  // the Bullet side, private to platform/physics/bullet/

 private:
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  static PhysicsWorld* current_;
};

}  // namespace eng
