#pragma once
// A navigation agent on flat ground: it heads straight for its destination in the horizontal
// plane (its own height is kept), at up to speed, slowing down before it arrives when autoBraking,
// and stops within stoppingDistance. desiredVelocity() is what a brain steering a body reads; with
// updatePosition the agent also moves its own transform (and with updateRotation turns it to face
// where it goes) every frame.
//
//   agent->setDestination(target->transform().position());
//   glm::vec3 wish = agent->desiredVelocity();
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace eng {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // m/s
  float acceleration = 8.0f;    // m/s², also the braking rate
  float angularSpeed = 120.0f;  // degrees/s
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent where it is; the destination is kept

  bool setDestination(glm::vec3 target);
  glm::vec3 destination() const;  // its own position without a destination
  bool hasPath() const { return hasPath_; }
  void stop() { isStopped = true; }
  void resume() { isStopped = false; }
  void resetPath();
  // Places the agent at once (dropping its speed).
  void warp(glm::vec3 position);

  // Horizontal distance left to the destination (0 without one).
  float remainingDistance() const;
  // The velocity the agent wants now: towards the destination, horizontal.
  glm::vec3 desiredVelocity() const;
  // The velocity it actually moves with (when it moves itself).
  glm::vec3 velocity() const { return velocity_; }

  void Update() override;

 private:
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasPath_ = false;
};

}  // namespace eng
