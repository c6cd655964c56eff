#pragma once
// A body simulated by the physics world. It moves its scene object (and the colliders on it and
// below it) under gravity, forces and contacts. The world reads the body's settings and the
// transform before every physics step and writes the pose back after it:
//   - moving the transform of a dynamic body teleports it; of a kinematic body, moves it as if by
//     movePosition (so what it pushes feels its speed);
//   - velocities, forces and moves requested between two steps apply at the next step.
// A body that has rested for two seconds sleeps (its pose is left alone) until something touches
// it, a force, velocity or move is applied, or wakeUp() is called.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

// Axes along or about which the simulation may not move the body (world axes). Flags combine.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
  Force,           // newtons, over the step (uses the mass)
  Acceleration,    // m/s², over the step (ignores the mass)
  Impulse,         // N·s, at once (uses the mass)
  VelocityChange,  // m/s, at once (ignores the mass)
};

class Rigidbody : public Component {
 public:
  // Settings (scene fields).
  float mass = 1.0f;          // kilograms, above 0
  float drag = 0.0f;          // linear drag per second: each step v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform and moves, never by forces
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Linear velocity in m/s and angular velocity in radians/s, world space.
  glm::vec3 velocity() const { return velocity_; }
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(glm::vec3 w);

  // The body's pose is its transform's world pose. Setting it teleports the body at once.
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  // Moves to the pose during the next step: a kinematic body sweeps there (pushing what is in its
  // way), a dynamic body is placed there.
  void movePosition(glm::vec3 p);
  void moveRotation(glm::quat q);

  // Forces and torques (world space) act during the next step.
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);

  // Centre of mass, relative to the body's position in its rotated frame (world units). By default
  // the volume-weighted centre of its solid colliders; setting it fixes it there.
  glm::vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(glm::vec3 localPoint);
  void resetCenterOfMass();
  glm::vec3 worldCenterOfMass() const;

  bool isSleeping() const { return sleeping_; }
  void sleep();
  void wakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 centerOfMass_{0.0f};
  bool centerOfMassFixed_ = false;
  bool sleeping_ = false;

  // Requests waiting for the next step.
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  bool teleported_ = false;
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
  glm::vec3 pendingForce_{0.0f};                // newtons
  glm::vec3 pendingAcceleration_{0.0f};         // m/s²
  glm::vec3 pendingImpulse_{0.0f};              // N·s
  glm::vec3 pendingVelocityChange_{0.0f};       // m/s
  glm::vec3 pendingTorque_{0.0f};               // N·m
  glm::vec3 pendingAngularAcceleration_{0.0f};  // rad/s²
  glm::vec3 pendingAngularImpulse_{0.0f};       // N·m·s
  glm::vec3 pendingAngularChange_{0.0f};        // rad/s
  std::optional<glm::vec3> pendingMovePosition_;
  std::optional<glm::quat> pendingMoveRotation_;
};

}  // namespace eng

ARBOOK_ENUM(eng::RigidbodyConstraints, {"None", eng::RigidbodyConstraints::None},
            {"FreezePositionX", eng::RigidbodyConstraints::FreezePositionX},
            {"FreezePositionY", eng::RigidbodyConstraints::FreezePositionY},
            {"FreezePositionZ", eng::RigidbodyConstraints::FreezePositionZ},
            {"FreezeRotationX", eng::RigidbodyConstraints::FreezeRotationX},
            {"FreezeRotationY", eng::RigidbodyConstraints::FreezeRotationY},
            {"FreezeRotationZ", eng::RigidbodyConstraints::FreezeRotationZ},
            {"FreezePosition", eng::RigidbodyConstraints::FreezePosition},
            {"FreezeRotation", eng::RigidbodyConstraints::FreezeRotation},
            {"FreezeAll", eng::RigidbodyConstraints::FreezeAll})
ARBOOK_ENUM(eng::ForceMode, {"Force", eng::ForceMode::Force},
            {"Acceleration", eng::ForceMode::Acceleration}, {"Impulse", eng::ForceMode::Impulse},
            {"VelocityChange", eng::ForceMode::VelocityChange})
