#pragma once
// A lighter head look-at: the head turns to the closest seen target and back to a point ahead when
// there is none or while the character touches something it sees.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ik/LookAtIK.h"
#include "platform/physics/Collision.h"

namespace arbook {

class SightSense;

class LookAtTarget : public eng::Component {
 public:
  eng::Ref<ik::LookAtIK> lookAt;    // null: the one on this object
  eng::Ref<SightSense> sightSense;  // null: the one in the parents
  float damping = 5;
  eng::ObjectRef aim;
  glm::vec3 defaultLocalPos{0.0f, 0.0f, 2.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 targetPos{0.0f};
  float targetWeight = 1;
  bool isTouching = false;
  bool debug = false;

  void Awake() override;
  void LateUpdate() override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;

 private:
  bool onSightLayers(const eng::Collision& collision) const;
};

}  // namespace arbook
