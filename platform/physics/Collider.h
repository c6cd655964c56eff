#pragma once
// Base of the collider components (BoxCollider, SphereCollider, CapsuleCollider and the
// CharacterController). A collider gives its scene object a shape in the physics world:
//   - with a Rigidbody on the object or an ancestor, the shape moves with that body (all solid
//     colliders of one body form one compound shape);
//   - without one it is static scenery, placed wherever its transform is at each physics step.
// A trigger collider (isTrigger) takes no part in the simulation; it reports overlaps through
// OnTriggerEnter/Stay/Exit instead of contacts. Overlap and contact notifications need a Rigidbody
// (or a CharacterController) on at least one side.
//
// Disabling a collider (or deactivating its object) removes it from the world at once. Its
// contacts end silently: no exit notification is sent, and re-enabling it inside a volume reports
// a new enter. Shapes are scaled by the transform's world scale; fields may change at any time and
// take effect at the next physics step or query.
#include <glm/glm.hpp>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicMaterial.h"

namespace eng {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicMaterial material;

  // The Rigidbody this collider moves with (on its object or the nearest ancestor), or null.
  Rigidbody* attachedRigidbody() const;
  // The shape's world-space bounding box, from the transform as it is now.
  Bounds bounds() const;

  // Shape description in the collider's local space, before the transform's scale.
  virtual ColliderShape shape() const = 0;
  virtual glm::vec3 shapeCenter() const = 0;
  // Box: full size. Sphere: (radius, radius, radius). Capsule: (radius, height, direction axis).
  virtual glm::vec3 shapeSize() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
