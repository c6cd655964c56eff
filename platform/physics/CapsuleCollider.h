#pragma once
// A capsule in the object's local space: centre offset, radius, total height (tip to tip, at least
// twice the radius) and the axis it stands along (0 = x, 1 = y, 2 = z).
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ColliderShape shape() const override { return ColliderShape::Capsule; }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 shapeSize() const override { return {radius, height, static_cast<float>(direction)}; }
};

}  // namespace eng
