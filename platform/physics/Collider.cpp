/*
 * Ties a collider to the physics world while it is enabled, finds the body it moves with and
 * computes its world-space box from the shape its subclass describes.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// A disabled body doesn't end the search; an active one further up is still found.
Rigidbody* Collider::attachedRigidbody() const {
  for (const SceneObject* at = &sceneObject(); at; at = at->parentObject())
    if (Rigidbody* rb = at->getComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  glm::vec3 scale = glm::abs(t.lossyScale());
  glm::vec3 centre = t.transformPoint(shapeCenter());
  glm::mat3 axes = glm::mat3_cast(t.rotation());
  glm::vec3 size = shapeSize();
  glm::vec3 half{0.0f};
  switch (shape()) {
    case ColliderShape::Box: {
      glm::vec3 local = glm::abs(size * scale) * 0.5f;
      // Sums each rotated half-edge's extent: a cube of size 2 turned 45 degrees about y reaches
      // about 1.41 along x and z.
      for (int i = 0; i < 3; ++i) half += glm::abs(axes[i]) * local[i];
      break;
    }
    case ColliderShape::Sphere:
      half = glm::vec3(size.x * std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Capsule: {
      int axis = std::clamp(static_cast<int>(size.z), 0, 2);
      // The larger of the two cross-axis scales sets the radius. Upright with radius 0.5, height 2
      // and scale 1, reach is 0.5 and half becomes (0.5, 1, 0.5).
      float r = size.x * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float reach = std::max(size.y * scale[axis] * 0.5f - r, 0.0f);
      half = glm::abs(axes[axis]) * reach + glm::vec3(r);
      break;
    }
  }
  return {centre - half, centre + half};
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->addCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->removeCollider(*this);
}

REGISTER_COMPONENT(Collider, field("isTrigger", &Collider::isTrigger),
                   field("material", &Collider::material))

}  // namespace eng
