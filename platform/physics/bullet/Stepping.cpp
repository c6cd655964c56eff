// One step of the simulation and the touching pairs it leaves; the surface materials of a contact.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/physics/CharacterController.h"

namespace eng {

// Runs one simulation step and records which colliders touch. step syncs the scene into Bullet,
// advances it, writes the bodies back and calls gatherPairs, which sorts the contact points into
// pairs through addPoint. The pairs of the step before move to previous, so that notify can tell
// new, lasting and ended contacts apart. During the simulation Bullet calls combineMaterials to
// set a contact's friction and bounce.
void PhysicsWorld::Impl::sync(double dt) {
  for (auto& [k, c] : colliders) place(*c);
  for (auto& [k, b] : bodies) syncBody(*b, dt);
  for (auto& [k, c] : colliders) syncLoose(*c);
}

void PhysicsWorld::Impl::step(double dt) {
  // Kept for syncTransforms, which syncs between steps and has no time step of its own.
  lastStep = dt;
  sync(dt);
  // Zero substeps makes Bullet advance by exactly dt, with no time carried over and no
  // interpolation.
  world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  for (auto& [k, b] : bodies) writeBack(*b);
  gatherPairs();
}

glm::vec3 PhysicsWorld::Impl::velocityOf(const ColliderEntry& c) {
  if (c.character) return static_cast<const CharacterController*>(c.collider)->velocity();
  return c.attached ? c.attached->preVelocity : glm::vec3(0);
}

void PhysicsWorld::Impl::gatherPairs() {
  previous = std::move(touching);
  touching.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      // Manifolds also keep points that are close but still apart; those beyond the tolerance are
      // not touching.
      if (pt.getDistance() > kContactTolerance) continue;
      ColliderEntry* a = colliderAt(manifold->getBody0(), pt.m_index0);
      ColliderEntry* b = colliderAt(manifold->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      PointData point{(toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f,
                      toGlm(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()};
      // Bullet may report a pair either way round. Putting the lower key first gives it one entry:
      // keys 7 and 3 become 3 and 7, and the normal flips to keep pointing at a.
      if (keyOf(b->id) < keyOf(a->id)) {
        std::swap(a, b);
        point.normal = -point.normal;
      }
      addPoint(a, b, point);
    }
  }
}

// The tests and the velocities belong to a pair's first point; later points are only appended. A
// refused pair gets no entry, so its next point is tested again.
void PhysicsWorld::Impl::addPoint(ColliderEntry* a, ColliderEntry* b, const PointData& point) {
  PairKey key{keyOf(a->id), keyOf(b->id)};
  auto it = touching.find(key);
  if (it == touching.end()) {
    if (!movesOnItsOwn(*a) && !movesOnItsOwn(*b)) return;
    if (a->attached && a->attached == b->attached) return;  // a body's own trigger
    PairData pair;
    pair.a = a;
    pair.b = b;
    pair.trigger =
        (!a->character && a->collider->isTrigger) || (!b->character && b->collider->isTrigger);
    pair.velocityA = velocityOf(*a);
    pair.velocityB = velocityOf(*b);
    it = touching.emplace(key, std::move(pair)).first;
  }
  it->second.points.push_back(point);
}

void PhysicsWorld::Impl::forgetPairsOf(const ColliderEntry& c) {
  Key k = keyOf(c.id);
  // Both maps are cleaned, or notify could still follow a pointer to the removed entry.
  for (auto* pairs : {&touching, &previous})
    for (auto it = pairs->begin(); it != pairs->end();)
      it = (it->first.first == k || it->first.second == k) ? pairs->erase(it) : std::next(it);
}

// Surface materials of a contact, child shapes included.

namespace {

// Finds the collider as colliderAt does, and returns a pointer to the component's own material, so
// changes to it count at the next new contact.
const PhysicMaterial* materialAt(const btCollisionObjectWrapper* wrap, int index) {
  const btCollisionObject* object = wrap->getCollisionObject();
  if (object->getUserIndex() == kLooseOwner)
    return &static_cast<ColliderEntry*>(object->getUserPointer())->collider->material;
  if (object->getUserIndex() == kBodyOwner) {
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size()))
      return &b->children[static_cast<std::size_t>(index)]->collider->material;
    if (b->children.size() == 1) return &b->children.front()->collider->material;
  }
  return nullptr;
}

}  // namespace

bool bullet::combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int,
                              int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
  const PhysicMaterial* m0 = materialAt(wrap0, index0);
  const PhysicMaterial* m1 = materialAt(wrap1, index1);
  // If either side has no known collider, the values Bullet combined itself stay in place.
  if (m0 && m1) {
    cp.m_combinedFriction = PhysicMaterial::combinedFriction(*m0, *m1);
    cp.m_combinedRestitution = PhysicMaterial::combinedBounciness(*m0, *m1);
  }
  return true;
}

}  // namespace eng
