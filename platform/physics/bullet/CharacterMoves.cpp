// The character controller's collide-and-slide: sweeps of its capsule, then stepping out of
// what it still overlaps.
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include "platform/physics/CharacterController.h"

namespace eng {

namespace {

// Leaves out triggers and the character's own object. A null self excludes nothing.
bool solidOther(const btCollisionObject* object, const btCollisionObject* self) {
  return object != self &&
         !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// The base check compares groups and masks both ways. Other characters have the character group
// cleared in their masks, so the sweep passes through them.
struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  SweepFilter(const btVector3& from, const btVector3& to, const btCollisionObject* s)
      : ClosestConvexResultCallback(from, to), self(s) {
    m_collisionFilterGroup = kGroupCharacter;
    m_collisionFilterMask = kAll;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           solidOther(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
};

// Collects how far the capsule overlaps solid colliders, as push-out vectors.
struct OverlapFilter : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const btCollisionObject* self;
  std::vector<glm::vec3> pushes;
  OverlapFilter(const btCollisionObject* p, const btCollisionObject* s) : probe(p), self(s) {
    m_collisionFilterGroup = kGroupCharacter;
    m_collisionFilterMask = kAll;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           solidOther(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Only a negative distance is an overlap: -0.03 becomes a push of length 0.03 along the
    // normal.
    if (cp.getDistance() >= 0) return 0;
    glm::vec3 n = toGlm(cp.m_normalWorldOnB);
    if (w0->getCollisionObject() != probe) n = -n;  // make it point towards the capsule
    pushes.push_back(n * -cp.getDistance());
    return 0;
  }
};

// 0.5 is the cosine of 60 degrees, so slopes up to 60 degrees from level count as ground; a 45
// degree slope has a normal y of about 0.71.
CollisionFlags flagFor(glm::vec3 normal) {
  if (normal.y >= 0.5f) return CollisionFlags::Below;
  if (normal.y <= -0.5f) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}

}  // namespace

CollisionFlags PhysicsWorld::moveCharacter(CharacterController& controller, glm::vec3 motion) {
  syncTransforms();
  Transform& t = controller.transform();
  ShapeKey key = shapeKeyOf(controller);
  // dims.y is half the cylinder's length, while Bullet wants all of it, without the caps. The
  // capsule stays upright whatever the object's rotation.
  btCapsuleShape capsule(key.dims.x, key.dims.y * 2);
  const btCollisionObject* self = nullptr;
  if (auto it = impl_->colliders.find(keyOf(controller.id())); it != impl_->colliders.end())
    self = it->second->loose.get();

  const glm::vec3 start = t.transformPoint(controller.center);
  glm::vec3 position = start;
  glm::vec3 remaining = motion;
  CollisionFlags flags = CollisionFlags::None;
  const float skin = std::max(controller.skinWidth, 0.0f);
  // Each pass ends at one surface and slides on with what is left. The limit stops endless
  // bouncing in a corner; motion left after four hits is dropped.
  for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
    btVector3 from = toBt(position), to = toBt(position + remaining);
    SweepFilter sweep(from, to, self);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    impl_->world.convexSweepTest(&capsule, a, b, sweep, 0);
    if (!sweep.hasHit()) {
      position += remaining;
      break;
    }
    float length = glm::length(remaining);
    glm::vec3 direction = remaining / length;
    // Stops a skin's width short along the path: a motion of 1 hit halfway with a skin of 0.08
    // travels 0.42 and leaves 0.58.
    float travel = std::max(0.0f, sweep.m_closestHitFraction * length - skin);
    position += direction * travel;
    glm::vec3 normal = glm::normalize(toGlm(sweep.m_hitNormalWorld));
    flags = flags | flagFor(normal);
    glm::vec3 left = direction * (length - travel);
    float into = glm::dot(left, normal);
    // Takes out only the part going into the surface: (1,-1,0) left over on flat ground becomes
    // (1,0,0).
    remaining = into < 0 ? left - normal * into : left;
  }
  // Step out of whatever the capsule still overlaps (it may have started inside something).
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  // The second round is for what the first push may have moved the capsule into.
  for (int i = 0; i < 2; ++i) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
    OverlapFilter overlap(&probe, self);
    impl_->world.contactTest(&probe, overlap);
    if (overlap.pushes.empty()) break;
    glm::vec3 push{0.0f};
    for (glm::vec3 p : overlap.pushes) {
      push += p;
      flags = flags | flagFor(glm::normalize(p));
    }
    // Pushes from opposite sides can cancel out, and a zero vector cannot be normalized.
    if (glm::length(push) < 1e-7f) break;
    position += push + glm::normalize(push) * skin;
  }
  // position is the capsule's centre, not the object's origin, so only the difference is applied.
  t.setPosition(t.position() + (position - start));
  return flags;
}

}  // namespace eng
