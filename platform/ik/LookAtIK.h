#pragma once
// Look-at solver: turns a chain of spine bones and the head so that the head's forward axis
// points at a world position. Solved after every LateUpdate (IKSystem), on top of the animated
// pose; the weights blend between that pose (0) and looking straight at the target (1).
//
//   lookAt->target = enemy->transform().position();
//   lookAt->positionWeight = 1;
//   lookAt->setEnabled(false);   // back to the animated pose at once
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ik/IKBonePose.h"

namespace arbook::ik {

class LookAtIK : public eng::Component {
 public:
  eng::ObjectRef head;
  std::vector<eng::ObjectRef> spine;  // from the hips up; they take bodyWeight of the turn
  glm::vec3 target{0.0f};             // world space
  float positionWeight = 0.0f;        // 0..1, the solver's overall weight
  float headWeight = 1.0f;
  float bodyWeight = 0.5f;
  glm::vec3 forwardAxis{0.0f, 0.0f, 1.0f};  // the bones' local axis that should aim

  void solve();
  void fixTransforms() { pose_.restore(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void aim(eng::Transform& bone, float weight) const;
  IKBonePose pose_;
};

}  // namespace arbook::ik
