// The physics world's engine system: components come and go, each physics step brings Bullet up
// to date and advances it, and the step's contacts are told afterwards.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/bullet/BulletWorld.h"

namespace eng {

// Registers colliders and bodies by id and drives the step. Adding a component only creates its
// entry; sync brings it into the Bullet world at the next step or query. physicsStep simulates and
// gathers the touching pairs, and afterPhysicsStep then reports them, so the two belong together
// in that order. Entries refer to one another by raw pointer, so removal clears those references
// before it erases an entry.
PhysicsWorld* PhysicsWorld::current_ = nullptr;

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  world.setGravity(btVector3(0, 0, 0));  // bodies carry their own gravity
  // Split impulse corrects penetration apart from the velocities, so pushing overlapping bodies
  // apart does not add speed to them.
  world.getSolverInfo().m_splitImpulse = 1;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [k, c] : colliders) removeFromPlacement(*c);
  for (auto& [k, b] : bodies)
    if (b->body) world.removeRigidBody(b->body.get());
}

// The user index tells which entry type the user pointer holds. For a body, childIndex picks from
// children, which must therefore keep the order of the shape's children. With three children,
// index 2 gives the third and -1 gives null; with a single child, -1 still gives that child.
ColliderEntry* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object,
                                              int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kLooseOwner)
    return static_cast<ColliderEntry*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyOwner) {
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
      return b->children[static_cast<std::size_t>(childIndex)];
    if (b->children.size() == 1) return b->children.front();
  }
  return nullptr;
}

BodyEntry* PhysicsWorld::Impl::bodyOf(const Collider& c) const {
  Rigidbody* rb = c.attachedRigidbody();
  if (!rb) return nullptr;
  auto it = bodies.find(keyOf(rb->id()));
  return it == bodies.end() ? nullptr : it->second.get();
}

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>(*this)) {
  current_ = this;
  // Bullet has one global contact callback, which it calls only for objects flagged for custom
  // materials.
  gContactAddedCallback = combineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
  // A world created later may have taken over current_, and then it stays.
  if (current_ == this) current_ = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
  return current_;
}

void PhysicsWorld::physicsStep(double fixedDeltaTime) {
  impl_->step(fixedDeltaTime);
}

void PhysicsWorld::afterPhysicsStep() {
  impl_->notify();
}

void PhysicsWorld::addCollider(Collider& collider) {
  Key k = keyOf(collider.id());
  if (impl_->colliders.count(k)) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->id = collider.id();
  entry->character = isCharacter(collider);
  impl_->colliders.emplace(k, std::move(entry));
}

void PhysicsWorld::removeCollider(Collider& collider) {
  auto it = impl_->colliders.find(keyOf(collider.id()));
  if (it == impl_->colliders.end()) return;
  // Pairs hold raw pointers to this entry, so they go first. No exit is reported for them.
  impl_->forgetPairsOf(*it->second);
  impl_->removeFromPlacement(*it->second);
  impl_->colliders.erase(it);
}

void PhysicsWorld::addBody(Rigidbody& body) {
  Key k = keyOf(body.id());
  if (impl_->bodies.count(k)) return;
  auto entry = std::make_unique<BodyEntry>();
  entry->rb = &body;
  entry->id = body.id();
  impl_->bodies.emplace(k, std::move(entry));
}

void PhysicsWorld::removeBody(Rigidbody& body) {
  auto it = impl_->bodies.find(keyOf(body.id()));
  if (it == impl_->bodies.end()) return;
  BodyEntry& b = *it->second;
  if (b.body) {
    // The component takes over the last velocities before the Bullet body that holds them is
    // destroyed.
    body.velocity_ = toGlm(b.body->getLinearVelocity());
    body.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    impl_->world.removeRigidBody(b.body.get());
  }
  // Its colliders become scenery (or join another body) at the next step.
  for (ColliderEntry* c : b.children) c->body = nullptr;
  // An entry may be attached without being among the children, so all colliders are searched for
  // pointers to the dying body.
  for (auto& [k, c] : impl_->colliders)
    if (c->attached == &b) c->attached = nullptr;
  impl_->bodies.erase(it);
}

void PhysicsWorld::onComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) removeCollider(*c);
  if (auto* b = dynamic_cast<Rigidbody*>(&component)) removeBody(*b);
}

int PhysicsWorld::objectCount() const {
  return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::syncTransforms() {
  impl_->sync(impl_->lastStep);
  // Ray tests choose candidates by bounding box, so the boxes must follow the moved objects.
  impl_->world.updateAabbs();
}

}  // namespace eng
