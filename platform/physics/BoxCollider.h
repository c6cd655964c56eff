#pragma once
// An axis-aligned box in the object's local space: centre offset and full size.
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  ColliderShape shape() const override { return ColliderShape::Box; }
  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 shapeSize() const override { return size; }
};

}  // namespace eng
