/*
 * Static front for the current physics world: each query or setting looks the world up at the time
 * of the call and forwards to it. With no world, queries find nothing, gravity reads as the
 * default and the setters do nothing. The single-hit overloads all end in the one taking a Ray and
 * a RaycastHit.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

SceneObject* RaycastHit::sceneObject() const {
  // The reference may yield null, so callers must check the result even on a hit they stored
  // earlier.
  Collider* c = collider.get();
  return c ? &c->sceneObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return false;
  std::vector<RaycastHit> hits = world->raycast(ray, maxDistance, layerMask, triggers, false);
  // On a miss the caller's hit keeps its previous contents, so read it only after true.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return {};
  return world->raycast(ray, maxDistance, layerMask, triggers, true);
}

bool Physics::raycastFromScreen(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit,
                                float maxDistance, int layerMask, QueryTriggers triggers) {
  return raycast(camera.screenPointToRay(screenPoint), hit, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::current();
  // The fallback equals the initial gravity_ of PhysicsWorld; keep the two in step.
  return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(glm::vec3 g) {
  // Without a world the value is dropped, not kept for a later one.
  if (PhysicsWorld* world = PhysicsWorld::current()) world->setGravity(g);
}

void Physics::syncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->syncTransforms();
}

}  // namespace eng
