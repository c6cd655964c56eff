// Ray casts against the world, with layer masks and triggers included or not.
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace eng {

namespace {

// Casts a ray through the Bullet world and returns hits in world units, nearest first. raycast
// brings the world up to date, bounds the ray's length and hands Bullet a RayFilter, which maps
// each reported object to its collider entry, drops those the mask or trigger setting excludes and
// keeps either the nearest hit or all of them. raycast then turns the kept fractions into
// distances and points.
struct RayFilter : btCollisionWorld::RayResultCallback {
  struct Found {
    ColliderEntry* collider;
    float fraction;
    btVector3 normal;
  };
  const PhysicsWorld::Impl& world;
  int layerMask;
  QueryTriggers triggers;
  bool all;
  std::vector<Found> found;

  RayFilter(const PhysicsWorld::Impl& w, int mask, QueryTriggers t, bool everyHit)
      : world(w), layerMask(mask), triggers(t), all(everyHit) {}

  bool accepts(const ColliderEntry& c) const {
    // A character counts as solid here even if its isTrigger is set.
    if (triggers == QueryTriggers::Ignore && !c.character && c.collider->isTrigger) return false;
    return layerInMask(c.collider->sceneObject().layer(), layerMask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* c = world.colliderAt(r.m_collisionObject, child);
    // Returning the unchanged fraction leaves the ray at its length, so a rejected collider does
    // not hide what lies behind it.
    if (!c || !accepts(*c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    Found hit{c, r.m_hitFraction, normal};
    if (all) {
      found.push_back(hit);
      return m_closestHitFraction;
    }
    // Shortening the ray makes Bullet report only nearer hits from now on: after 0.8, a hit at 0.3
    // replaces it.
    found.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, int layerMask,
                                              QueryTriggers triggers, bool all) {
  std::vector<RaycastHit> hits;
  float length = glm::length(ray.direction);
  // The negated comparisons also turn away NaN, which fails any comparison.
  if (!(maxDistance > 0) || !(length > 0) || std::isnan(length)) return hits;
  glm::vec3 direction = ray.direction / length;
  syncTransforms();
  // An unlimited ray ends just past the farthest corner of the world's bounds.
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  glm::vec3 centre = toGlm((lo + hi) * 0.5f), half = toGlm((hi - lo) * 0.5f);
  // No point of the bounds is farther than the distance to their centre plus half their diagonal:
  // 10 and 5 give 15 plus the margin. This keeps the end point finite even for an infinite
  // maxDistance.
  float reach = glm::length(ray.origin - centre) + glm::length(half) + kRayMargin;
  float far = std::min(maxDistance, reach);

  RayFilter filter(*impl_, layerMask, triggers, all);
  btVector3 from = toBt(ray.origin), to = toBt(ray.origin + direction * far);
  impl_->world.rayTest(from, to, filter);
  for (const RayFilter::Found& f : filter.found) {
    RaycastHit hit;
    hit.collider = Ref<Collider>(f.collider->collider);
    hit.rigidbody = Ref<Rigidbody>(f.collider->attached ? f.collider->attached->rb : nullptr);
    // Fractions run along the shortened ray, so they scale by far, not maxDistance: 0.25 of 40 is
    // 10.
    hit.distance = f.fraction * far;
    hit.point = ray.origin + direction * hit.distance;
    glm::vec3 n = toGlm(f.normal);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -direction;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // Equal distances fall back to the collider's key, which keeps the order repeatable.
    return keyOf(a.collider.id()) < keyOf(b.collider.id());
  });
  return hits;
}

}  // namespace eng
