#pragma once
// Offset modifier of a full-body solver: exaggerates the body's motion. Every frame it compares the
// velocity of `body` (by default the solver's object, the character root) with a smoothed copy of
// it and pushes the solver's body effector by the difference times multiplier and weight, so
// the pelvis sways with every start, stop and jolt. Runs before the solver (IKSystem).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ik/FullBodyBipedIK.h"

namespace arbook::ik {

class OffsetAmplifier : public eng::Component {
 public:
  eng::Ref<FullBodyBipedIK> ik;  // null: the one on this object
  eng::ObjectRef body;           // null: the solver's object
  float weight = 1.0f;
  float multiplier = 0.2f;  // seconds: metres of offset per m/s of surprise
  float maxOffset = 0.3f;   // metres
  float smoothing = 3.0f;   // how fast the smoothed velocity follows (per second)

  // Adds this frame's offset to the solver's body effector.
  void modify(float deltaTime);
  glm::vec3 lastOffset() const { return lastOffset_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  FullBodyBipedIK* solver() const;
  bool primed_ = false;
  glm::vec3 lastPosition_{0.0f};
  glm::vec3 smoothedVelocity_{0.0f};
  glm::vec3 lastOffset_{0.0f};
};

}  // namespace arbook::ik
