// Colliders placed in their bodies or on their own; bodies brought up to date with their
// components before a step, and their poses written back after it.
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include "platform/physics/CharacterController.h"

namespace eng {

// Undoes either placement, child of a compound or object of its own, and leaves the entry with
// neither. place() calls this before it replaces a shape, so that nothing in the world still
// points at the one being freed.
void PhysicsWorld::Impl::removeFromPlacement(ColliderEntry& c) {
  if (c.body) {
    BodyEntry& b = *c.body;
    b.children.erase(std::remove(b.children.begin(), b.children.end(), &c), b.children.end());
    // The compound may still hold the shape, which can be freed before the next step rebuilds
    // the body: until then the body has no shape.
    if (b.body && b.compound) {
      // Leaving and re-entering the world makes Bullet drop the pairs and contacts it cached for
      // the old compound.
      world.removeRigidBody(b.body.get());
      b.body->setCollisionShape(&b.empty);
      b.compound.reset();
      addToWorld(b);
    }
    // The other children are still listed; the next syncBody sees the flag and builds a new
    // compound from them.
    b.shapeDirty = true;
    c.body = nullptr;
  }
  if (c.loose) {
    world.removeCollisionObject(c.loose.get());
    c.loose.reset();
  }
}

// Gives the collider a collision object of its own at its world pose. Needs c.shape to be set; the
// entry keeps owning the shape, the object only points at it.
void PhysicsWorld::Impl::makeLoose(ColliderEntry& c, bool trigger, bool attached) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  object->setUserIndex(kLooseOwner);
  object->setUserPointer(&c);
  c.pose = shapePose(*c.collider);
  object->setWorldTransform(toBt(c.pose));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Bullet pairs two objects only if each one's mask holds the other's group. kAll has every bit
  // set, so the XOR takes a group out.
  int group = kGroupStatic, mask = kAll ^ kGroupStatic;
  if (trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
    group = kGroupTrigger;
    // A trigger that moves with a body can come upon static scenery, so only then does it keep the
    // static group in its mask.
    mask = attached ? kAll : kAll ^ kGroupStatic;
    // Bullet skips pairs in which neither object is active. A trigger that could fall asleep would
    // lose a sleeping body inside it.
    object->setActivationState(DISABLE_DEACTIVATION);
  } else if (c.character) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    group = kGroupCharacter;
    // Scenery and kinematic bodies are left out of the stepped pairs here, but moveCharacter still
    // meets them, as its sweeps use their own mask of kAll.
    mask = kAll ^ kGroupStatic ^ kGroupCharacter ^ kGroupKinematic;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  object->setCollisionFlags(flags);
  applyMaterial(*object, c.collider->material);
  world.addCollisionObject(object.get(), group, mask);
  c.loose = std::move(object);
  c.looseTrigger = trigger;
  c.looseAttached = attached;
}

void PhysicsWorld::Impl::applyMaterial(btCollisionObject& object, const PhysicMaterial& m) {
  object.setFriction(m.friction);
  object.setRestitution(m.bounciness);
}

// Puts a collider where it belongs now: in its body's compound or on its own.
void PhysicsWorld::Impl::place(ColliderEntry& c) {
  Collider& collider = *c.collider;
  ShapeKey key = shapeKeyOf(collider);
  // A character stays on its own even when a rigid body sits on or above its object.
  BodyEntry* body = c.character ? nullptr : bodyOf(collider);
  c.attached = body;
  bool trigger = !c.character && collider.isTrigger;
  // Collision flags belong to a whole object, so a trigger cannot be one child of a solid
  // compound. It goes loose, and c.attached remembers the body it follows.
  BodyEntry* compound = trigger ? nullptr : body;
  bool attached = body != nullptr || c.character;

  bool reshaped = !c.shape || !(key == c.key);
  // The second half catches a new entry, which has neither a compound nor an object yet.
  bool moved = compound != c.body || (!compound && !c.loose);
  bool reflagged = c.loose && (c.looseTrigger != trigger || c.looseAttached != attached);
  if (!reshaped && !moved && !reflagged) return;
  if (!moved && !reflagged && c.loose) return reshapeLoose(c, key);

  // Must come before c.shape is replaced below, since the old shape is freed there.
  removeFromPlacement(c);
  if (reshaped) {
    c.key = key;
    c.shape = makeShape(key);
    c.volume = volumeOf(key);
  }
  if (compound) {
    c.body = compound;
    compound->children.push_back(&c);
    // Children in a stable order: by component handle.
    std::sort(compound->children.begin(), compound->children.end(),
              [](ColliderEntry* x, ColliderEntry* y) { return keyOf(x->id) < keyOf(y->id); });
    // Nothing is added to Bullet yet: the compound is built when syncBody next runs for this body.
    compound->shapeDirty = true;
  } else {
    makeLoose(c, trigger, attached);
  }
}

// A loose collider that only changed size (a touch area scaled by a tween) keeps its collision
// object and its place in the broadphase; the pairs cached for the old shape are dropped.
void PhysicsWorld::Impl::reshapeLoose(ColliderEntry& c, const ShapeKey& key) {
  // The new shape is held apart until the object points at it; assigning it to c.shape earlier
  // would free the old shape while still in use.
  std::unique_ptr<btCollisionShape> shape = makeShape(key);
  if (btBroadphaseProxy* proxy = c.loose->getBroadphaseHandle())
    world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  c.loose->setCollisionShape(shape.get());
  c.shape = std::move(shape);
  c.key = key;
  c.volume = volumeOf(key);
  // Refreshes the broadphase box at once, so that it fits the new size.
  world.updateSingleAabb(c.loose.get());
}

void PhysicsWorld::Impl::syncLoose(ColliderEntry& c) {
  if (!c.loose) return;
  applyMaterial(*c.loose, c.collider->material);
  Pose now = shapePose(*c.collider);
  if (now == c.pose) return;
  // The pose before the move goes into the interpolation transform, so the object carries both
  // ends of its movement.
  btTransform previousTransform = c.loose->getWorldTransform();
  c.pose = now;
  c.loose->setWorldTransform(toBt(now));
  c.loose->setInterpolationWorldTransform(previousTransform);
}

// The pose of a collider's shape relative to its body's position and rotation (unscaled),
// composed up the chain of local poses from the collider to the body.
Pose PhysicsWorld::Impl::relativePose(const Collider& c, const Transform& body,
                                      glm::vec3 bodyScale) {
  // Example without rotation: centre (0,1,0) on a child at (2,0,0) with scale 2 gives (2,2,0); a
  // body scale of 3 then makes it (6,6,0).
  glm::vec3 p = c.shapeCenter();
  glm::quat q(1, 0, 0, 0);
  // Stops below the body, whose own position and rotation must stay out; its scale is applied at
  // the end.
  for (const Transform* n = &c.transform(); n && n != &body; n = n->parent()) {
    p = n->localPosition() + n->localRotation() * (n->localScale() * p);
    q = n->localRotation() * q;
  }
  return {p * bodyScale, glm::normalize(q)};
}

// Builds the compound anew from b.children, in an order that matters: child poses first, from them
// the centre of mass, then the children shifted by it, because Bullet takes a rigid body's origin
// as its centre of mass. An existing btRigidBody is kept and keeps its velocities.
void PhysicsWorld::Impl::rebuildCompound(BodyEntry& b, const Pose& pose) {
  Rigidbody& rb = *b.rb;
  // Out of the world before its compound is freed, and also because group and mask, which differ
  // for kinematic bodies, are chosen only on adding.
  if (b.body) world.removeRigidBody(b.body.get());
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  glm::vec3 weighted{0.0f};
  float volume = 0;
  const Transform& self = rb.transform();
  const glm::vec3 bodyScale = self.lossyScale();
  for (ColliderEntry* c : b.children) {
    c->pose = relativePose(*c->collider, self, bodyScale);
    weighted += c->pose.position * c->volume;
    volume += c->volume;
  }
  // Volume stands in for mass: volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3. A fixed centre
  // is left as it is, and no volume at all means the body's origin.
  if (!rb.centerOfMassFixed_) rb.centerOfMass_ = volume > 0 ? weighted / volume : glm::vec3(0);
  b.com = rb.centerOfMass_;
  for (ColliderEntry* c : b.children)
    b.compound->addChildShape(toBt(Pose{c->pose.position - b.com, c->pose.rotation}),
                              c->shape.get());
  // A body without colliders still moves, but touches nothing.
  btCollisionShape* shape =
      b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : b.compound.get();
  if (!b.body) {
    // The mass of 1 is provisional; applyMass sets the real one below.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyOwner);
    b.body->setUserPointer(&b);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    b.body->setLinearVelocity(toBt(rb.velocity_));
    b.body->setAngularVelocity(toBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(shape);
  }
  btTransform t = bodyTransform(b, pose);
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  // No computed mass is negative, so applyMass cannot return early and works out the inertia for
  // the new shape.
  b.appliedMass = -1;
  b.kinematic = rb.isKinematic;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  // Keeps the world from setting its own gravity when the body is added; syncBody sets it for each
  // body from useGravity.
  b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  applyMass(b);
  if (b.kinematic) {
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // A body that was kinematic is in DISABLE_DEACTIVATION, which a plain setActivationState does
    // not leave.
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  }
  addToWorld(b);
  b.shapeDirty = false;
}

// Reads b.kinematic, which must already be up to date, as must the body's collision flags.
void PhysicsWorld::Impl::addToWorld(BodyEntry& b) {
  if (b.kinematic)
    world.addRigidBody(b.body.get(), kGroupKinematic, kAll ^ kGroupStatic ^ kGroupKinematic);
  else
    world.addRigidBody(b.body.get(), kGroupDynamic, kAll);
}

// From the transform's pose to Bullet's, whose origin is the centre of mass. With com (0,1,0), a
// pose at (5,0,0) turned 90 degrees about z puts the origin at (4,0,0). writeBack does the
// reverse.
btTransform PhysicsWorld::Impl::bodyTransform(const BodyEntry& b, const Pose& pose) {
  return btTransform(toBt(pose.rotation), toBt(pose.position + pose.rotation * b.com));
}

void PhysicsWorld::Impl::applyMass(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  // Zero means immovable to Bullet, so a dynamic body with zero or negative mass gets a tiny one
  // instead.
  float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-7f);
  if (mass == b.appliedMass) return;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // There is no shape to take an inertia from, so each axis gets a tenth of the mass: 0.2 for a
    // mass of 2.
    if (b.children.empty())
      inertia = btVector3(1, 1, 1) * mass * 0.1f;
    else
      b.compound->calculateLocalInertia(mass, inertia);
  }
  b.body->setMassProps(mass, inertia);
  b.body->updateInertiaTensor();
  b.appliedMass = mass;
}

// Follows children that moved relative to the body without a rebuild. The centre of mass stays
// that of the last rebuild.
void PhysicsWorld::Impl::updateChildPoses(BodyEntry& b) {
  bool changed = false;
  const Transform& self = b.rb->transform();
  const glm::vec3 bodyScale = self.lossyScale();
  // Index i must mean the same child here and in the compound. It does because rebuildCompound
  // adds them in this order, and every change to the list sets shapeDirty, which sends syncBody to
  // the rebuild instead.
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderEntry& c = *b.children[i];
    Pose rel = relativePose(*c.collider, self, bodyScale);
    if (glm::length(rel.position - c.pose.position) < 1e-6f &&
        std::abs(glm::dot(rel.rotation, c.pose.rotation)) > 1 - 1e-9f)
      continue;
    c.pose = rel;
    // The false puts off the bounds, which are recalculated once after the loop.
    b.compound->updateChildTransform(static_cast<int>(i),
                                     toBt(Pose{rel.position - b.com, rel.rotation}), false);
    changed = true;
  }
  if (changed) b.compound->recalculateLocalAabb();
}

// Carries the component's state into Bullet before a step. The body must exist first, then come
// the transform, requested moves, velocities and forces, and last sleep, which overrides the
// velocities set before it.
void PhysicsWorld::Impl::syncBody(BodyEntry& b, double dt) {
  Rigidbody& rb = *b.rb;
  Transform& t = rb.transform();
  Pose pose = worldPose(t);
  // shapeDirty starts out true, so the first call creates b.body, on which everything below
  // relies.
  if (b.shapeDirty || b.kinematic != rb.isKinematic) {
    rebuildCompound(b, pose);
    // The rebuild has already placed the body, so the comparison below must not take this pose for
    // a move by the app.
    b.written = pose;
  } else if (!b.children.empty()) {
    updateChildPoses(b);
  }
  btRigidBody& body = *b.body;
  applyMass(b);
  body.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
  // A factor of 0 stops movement along or about that axis, 1 leaves it free.
  auto freeAxis = [&](RigidbodyConstraints flag) {
    return hasConstraint(rb.constraints, flag) ? 0.0f : 1.0f;
  };
  body.setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                 freeAxis(RigidbodyConstraints::FreezePositionY),
                                 freeAxis(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                  freeAxis(RigidbodyConstraints::FreezeRotationY),
                                  freeAxis(RigidbodyConstraints::FreezeRotationZ)));
  body.setGravity(rb.useGravity ? toBt(owner.gravity_) : btVector3(0, 0, 0));

  bool wake = false;
  // The app moved the transform (or asked for a teleport): place the body there.
  if (!(pose == b.written) || rb.teleported_) {
    btTransform target = bodyTransform(b, pose);
    body.setWorldTransform(target);
    // A kinematic body keeps its old interpolation transform, so the gap between the two counts as
    // its travel in this step. A teleport closes the gap and gives no velocity.
    if (!b.kinematic || rb.teleported_) body.setInterpolationWorldTransform(target);
    b.written = pose;
    wake = true;
  }
  if (rb.pendingMovePosition_ || rb.pendingMoveRotation_) {
    // If only one of position and rotation was requested, the other stays as the transform has it.
    Pose target{rb.pendingMovePosition_.value_or(pose.position),
                glm::normalize(rb.pendingMoveRotation_.value_or(pose.rotation))};
    // Only the Bullet body moves here; the transform follows in writeBack.
    btTransform moved = bodyTransform(b, target);
    body.setWorldTransform(moved);
    if (!b.kinematic) body.setInterpolationWorldTransform(moved);
    rb.pendingMovePosition_.reset();
    rb.pendingMoveRotation_.reset();
    wake = true;
  }
  rb.teleported_ = false;
  wake |= applyVelocities(b, dt);
  if (rb.sleepRequested_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    if (!b.kinematic) body.setActivationState(ISLAND_SLEEPING);
    rb.sleepRequested_ = false;
    // Cancels the wake-up from moves and forces above, but not an explicit wakeRequested_, which
    // still wakes the body with its velocities zeroed.
    wake = false;
  }
  if ((wake || rb.wakeRequested_) && !b.kinematic) body.activate(true);
  rb.wakeRequested_ = false;

  // The velocity going into the step. For a kinematic body it comes from the travel: 0.1 units in
  // 0.02 s is 5 per second.
  if (b.kinematic) {
    glm::vec3 from = toGlm(body.getInterpolationWorldTransform().getOrigin());
    glm::vec3 to = toGlm(body.getWorldTransform().getOrigin());
    b.preVelocity = dt > 0 ? (to - from) / static_cast<float>(dt) : glm::vec3(0);
  } else {
    b.preVelocity = toGlm(body.getLinearVelocity());
  }
}

// Requested velocities, forces and impulses; returns whether any was given.
bool PhysicsWorld::Impl::applyVelocities(BodyEntry& b, double dt) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  bool any = rb.velocitySet_ || rb.angularVelocitySet_;
  // Set velocities go in first, so that the changes and impulses below add to them.
  if (rb.velocitySet_) body.setLinearVelocity(toBt(rb.velocity_));
  if (rb.angularVelocitySet_) body.setAngularVelocity(toBt(rb.angularVelocity_));
  rb.velocitySet_ = rb.angularVelocitySet_ = false;
  auto nonZero = [](glm::vec3 v) { return v.x != 0 || v.y != 0 || v.z != 0; };
  if (!b.kinematic) {
    // An acceleration becomes a force through the mass: 3 on a mass of 2 is 6. In the next line an
    // impulse of 4 on that mass becomes a velocity change of 2.
    glm::vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * rb.mass;
    glm::vec3 dv = rb.pendingVelocityChange_ + rb.pendingImpulse_ / std::max(rb.mass, 1e-7f);
    glm::vec3 dw =
        rb.pendingAngularChange_ + rb.pendingAngularAcceleration_ * static_cast<float>(dt);
    any |= nonZero(force) || nonZero(dv) || nonZero(dw) || nonZero(rb.pendingTorque_) ||
           nonZero(rb.pendingAngularImpulse_);
    if (nonZero(force)) body.applyCentralForce(toBt(force));
    if (nonZero(rb.pendingTorque_)) body.applyTorque(toBt(rb.pendingTorque_));
    // Setting a velocity bypasses the axis factors, so they are multiplied in by hand to keep
    // frozen axes still.
    if (nonZero(dv))
      body.setLinearVelocity(body.getLinearVelocity() + toBt(dv) * body.getLinearFactor());
    if (nonZero(rb.pendingAngularImpulse_))
      body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
    if (nonZero(dw))
      body.setAngularVelocity(body.getAngularVelocity() + toBt(dw) * body.getAngularFactor());
  }
  // Cleared for kinematic bodies too; otherwise their requests would pile up and be released once
  // the body turned dynamic.
  rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ =
      glm::vec3(0);
  rb.pendingTorque_ = rb.pendingAngularAcceleration_ = rb.pendingAngularImpulse_ =
      rb.pendingAngularChange_ = glm::vec3(0);
  return any;
}

void PhysicsWorld::Impl::writeBack(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  rb.sleeping_ = !b.kinematic && body.getActivationState() == ISLAND_SLEEPING;
  rb.velocity_ = toGlm(body.getLinearVelocity());
  rb.angularVelocity_ = toGlm(body.getAngularVelocity());
  // A sleeping body has not moved, so its transform is left alone.
  if (rb.sleeping_) return;
  const btTransform& t = body.getWorldTransform();
  glm::quat rotation = glm::normalize(toGlm(t.getRotation()));
  glm::vec3 position = toGlm(t.getOrigin()) - rotation * b.com;
  Transform& transform = rb.transform();
  transform.setPositionAndRotation(position, rotation);
  // Read back rather than copied from the values above: going through a parent can round them, and
  // syncBody compares exactly, so a copy could look like a move by the app.
  b.written = worldPose(transform);
}

}  // namespace eng
