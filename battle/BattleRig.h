#pragma once
// Poses a character's skeleton from what its animation state machine plays: the legs step with
// the walk's cycle, the head rears back in the wind-up and strikes in the threat phase, the body
// crouches while defending, leans back on a block, flinches when hurt, rolls over in death and
// rears up to roar; wings beat in the roar and in flight. Rest poses are taken on creation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class BattleRig : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;  // null: the one on this object
  eng::ObjectRef hips;
  eng::ObjectRef neck;
  std::vector<eng::ObjectRef> legs;  // upper leg bones, alternating sides
  std::vector<float> legPhases;      // cycle offset of each leg (0..1)
  glm::vec3 legSwingAxis{1, 0, 0};   // local axis the legs swing about
  float legSwingDegrees = 25;
  std::vector<eng::ObjectRef> tail;   // from the body outwards
  std::vector<eng::ObjectRef> wings;  // left then right
  std::vector<eng::ObjectRef> claws;  // strike with the head

  void Awake() override;
  void LateUpdate() override;

  // The pose offsets (Euler degrees) of one frame; the test of the rig reads them.
  struct Pose {
    float legSwing = 0;  // how far the legs step (0..1): the walk's share of the blend
    float neckPitch = 0;
    float bodyPitch = 0;
    float bodyRoll = 0;
    float crouch = 0;  // fraction of the hips' height
    float wingBeat = 0;
    float tailSwing = 0;
    float clawPitch = 0;
  };
  static Pose PoseFor(int stateHash, float normalizedTime, float forward, float seconds);
  const Pose& lastPose() const { return pose_; }

 private:
  struct Rest {
    eng::ObjectRef bone;
    glm::quat rotation;
    glm::vec3 position;
  };
  void rest(const eng::ObjectRef& bone);
  void turn(const eng::ObjectRef& bone, glm::vec3 eulerDegrees) const;
  const Rest* restOf(const eng::ObjectRef& bone) const;

  std::vector<Rest> rests_;
  Pose pose_;
};

}  // namespace arbook
