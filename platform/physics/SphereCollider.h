#pragma once
// A sphere in the object's local space: centre offset and radius. A non-uniform scale uses its
// largest axis.
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  ColliderShape shape() const override { return ColliderShape::Sphere; }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 shapeSize() const override { return glm::vec3(radius); }
};

}  // namespace eng
