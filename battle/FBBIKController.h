#pragma once
// Head look-at and injury sway of a battle character through the IK kit: the head follows the
// closest seen target (refreshed every few frames) and returns to a rest point ahead when there is
// none; below half health the full-body solver's amplifier exaggerates the motion and the walk
// slows down.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ik/FullBodyBipedIK.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/OffsetAmplifier.h"

namespace arbook {

class AbstractCharacter;
class SightSense;

class FBBIKController : public eng::Component {
 public:
  eng::Ref<AbstractCharacter> character;  // null: the one in the parents
  eng::Ref<ik::LookAtIK> lookAt;
  eng::Ref<ik::FullBodyBipedIK> fbbik;
  eng::Ref<ik::OffsetAmplifier> amplifier;
  bool isLookAtActive = true;
  float damping = 5;
  eng::ObjectRef aimLookAt;
  int refreshTargetFPS = 16;
  bool isAmplifierActive = true;
  eng::ObjectRef target;
  glm::vec3 targetPos{0.0f};
  float lookAtWeight = 0;
  bool lookAtShuttingDown = false;
  bool injuryShuttingDown = false;
  bool debug = false;
  eng::Ref<SightSense> sightSense;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void DisableLookAt() { lookAtShuttingDown = true; }
  void DisableInjuryIK();

 private:
  eng::Routine refreshTarget();
  void updateLookAt(float dt);
  void updateInjury(float dt);
  glm::vec3 defaultPos_{0.0f, 1.0f, 2.0f};
};

}  // namespace arbook
