#pragma once
// Pins its object to a bone: at the bone's position plus an offset in the bone's own space, with
// the bone's rotation turned by a further Euler offset; once on creation and every frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class FollowBone : public eng::Component {
 public:
  eng::ObjectRef target;
  glm::vec3 offsetPos{0.0f};
  glm::vec3 offsetRot{0.0f};  // Euler degrees
  eng::ObjectRef cachedTransform;

  void Awake() override;
  void LateUpdate() override { follow(); }

 private:
  void follow();
};

}  // namespace arbook
