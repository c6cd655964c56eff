// The Bullet shape of a collider, in world units.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/CharacterController.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace eng::bullet {

// Reduces a collider to a ShapeKey of world-unit dimensions, from which makeShape builds the
// Bullet shape and volumeOf computes the volume. Both must read dims as it is written here: half
// extents for a box, the radius for a sphere, and radius, half the cylinder's length and axis for
// a capsule. Scale goes into the key, so shapePose carries only position and rotation.
ShapeKey shapeKeyOf(const Collider& c) {
  glm::vec3 scale = glm::abs(c.transform().lossyScale());
  glm::vec3 size = c.shapeSize();
  ShapeKey key{c.shape(), {}};
  switch (c.shape()) {
    case ColliderShape::Box:
      key.dims = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinDimension));
      break;
    case ColliderShape::Sphere:
      // The largest scale axis applies, since a sphere cannot be stretched.
      key.dims = glm::vec3(std::max(size.x * std::max({scale.x, scale.y, scale.z}), kMinDimension));
      break;
    case ColliderShape::Capsule: {
      int axis = std::clamp(static_cast<int>(size.z), 0, 2);
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(size.x * across, kMinDimension);
      // The height never drops below two radii, so the cylinder part is not negative. Radius 0.5,
      // height 2, axis 1 and scale (1,2,3) give r 1.5, h 4 and dims (1.5, 0.5, 1).
      float h = std::max(size.y * scale[axis], 2 * r);
      key.dims = {r, h * 0.5f - r, static_cast<float>(axis)};
      break;
    }
  }
  return key;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& key) {
  switch (key.shape) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(toBt(key.dims));
      float smallest = std::min({key.dims.x, key.dims.y, key.dims.z});
      // The margin shrinks with thin boxes: a smallest half extent of 0.02 gets 0.004, one of 1
      // gets 0.01.
      box->setMargin(std::min(0.01f, smallest * 0.2f));
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(key.dims.x);
    case ColliderShape::Capsule: {
      // Bullet's capsule height is the distance between the cap centres, without the caps.
      float r = key.dims.x, h = key.dims.y * 2;
      int axis = static_cast<int>(key.dims.z);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

float volumeOf(const ShapeKey& key) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (key.shape) {
    case ColliderShape::Box:
      return 8 * key.dims.x * key.dims.y * key.dims.z;
    case ColliderShape::Sphere:
      return 4.0f / 3.0f * pi * key.dims.x * key.dims.x * key.dims.x;
    case ColliderShape::Capsule: {
      float r = key.dims.x;
      return pi * r * r * 2 * key.dims.y + 4.0f / 3.0f * pi * r * r * r;
    }
  }
  return 0;
}

Pose shapePose(const Collider& c) {
  const Transform& t = c.transform();
  return {t.transformPoint(c.shapeCenter()), t.rotation()};
}

// Bullet scales velocity by (1 - damping)^dt a step; this solves for the damping that makes the
// factor 1 / (1 + drag * dt). Drag 1 and dt 0.5 give 0.667 a step, hence damping 0.556.
float dampingFor(float drag, double dt) {
  if (drag <= 0 || dt <= 0) return 0;
  double perStep = 1.0 / (1.0 + drag * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

bool isCharacter(const Collider& c) {
  return dynamic_cast<const CharacterController*>(&c) != nullptr;
}

}  // namespace eng::bullet
