#pragma once
// Full-body biped solver: moves the pelvis by the body effector and bends each limb (upper bone,
// middle bone, end bone) so that its end reaches its effector. Solved after every LateUpdate
// (IKSystem), after the offset modifiers and before the look-at solvers, on top of the animated
// pose. Effector offsets are added for one solve and then cleared: modifiers (OffsetAmplifier)
// write them anew every frame.
//
//   ik->leftFootEffector.position = footholdOnTheGround;
//   ik->leftFootEffector.positionWeight = 1;
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ik/IKBonePose.h"

namespace arbook::ik {

struct IKEffector {
  glm::vec3 position{0.0f};        // world-space goal
  float positionWeight = 0;        // 0: follow the animation, 1: reach the goal
  glm::vec3 positionOffset{0.0f};  // world-space nudge for this frame's solve
};

class FullBodyBipedIK : public eng::Component {
 public:
  eng::ObjectRef pelvis;
  // Limbs: upper, middle and end bone (shoulder, elbow, hand; hip, knee, foot).
  std::vector<eng::ObjectRef> leftArm, rightArm, leftLeg, rightLeg;
  IKEffector bodyEffector;  // moves the pelvis
  IKEffector leftHandEffector, rightHandEffector, leftFootEffector, rightFootEffector;

  void solve();
  void fixTransforms() { pose_.restore(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  IKBonePose pose_;
};

// Bends a three-bone chain so that its end reaches goal (as close as its lengths allow).
void solveTwoBones(eng::Transform& upper, eng::Transform& middle, eng::Transform& end,
                   glm::vec3 goal);

}  // namespace arbook::ik
