#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

PhysicsWorld* PhysicsWorld::current_ = nullptr;

namespace {

btVector3 toBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat toGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

using Key = std::uint64_t;
Key keyOf(HandleId id) {
  return (Key(id.index) << 32) | id.generation;
}

// Points closer than this count as touching (the surfaces may also overlap).
constexpr float kContactTolerance = 0.01f;
constexpr float kMinDimension = 1e-4f;
// A ray of unlimited length stops this far past the world's bounds.
constexpr float kRayMargin = 1.0f;

// Broadphase groups: static scenery never meets static scenery, kinematic bodies meet neither
// static scenery nor each other (they cannot push them), triggers meet everything that moves.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kGroupCharacter = btBroadphaseProxy::CharacterFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;

enum OwnerKind { kBodyOwner = 1, kLooseOwner = 2 };

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

Pose worldPose(const Transform& t) {
  return {t.position(), t.rotation()};
}

btTransform toBt(const Pose& p) {
  return btTransform(toBt(p.rotation), toBt(p.position));
}

// The shape a collider has now, in world units.
struct ShapeKey {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 dims{0.0f};  // box half extents; sphere (r, r, r); capsule (r, cylinder half, axis)
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey shapeKeyOf(const Collider& c) {
  glm::vec3 scale = glm::abs(c.transform().lossyScale());
  glm::vec3 size = c.shapeSize();
  ShapeKey key{c.shape(), {}};
  switch (c.shape()) {
    case ColliderShape::Box:
      key.dims = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinDimension));
      break;
    case ColliderShape::Sphere:
      key.dims = glm::vec3(std::max(size.x * std::max({scale.x, scale.y, scale.z}), kMinDimension));
      break;
    case ColliderShape::Capsule: {
      int axis = std::clamp(static_cast<int>(size.z), 0, 2);
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(size.x * across, kMinDimension);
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
      box->setMargin(std::min(0.01f, smallest * 0.2f));
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(key.dims.x);
    case ColliderShape::Capsule: {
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

// Centre of the collider's shape in world space, and its rotation.
Pose shapePose(const Collider& c) {
  const Transform& t = c.transform();
  return {t.transformPoint(c.shapeCenter()), t.rotation()};
}

// Per-step damping of Bullet that gives v *= 1 / (1 + drag * dt) each step.
float dampingFor(float drag, double dt) {
  if (drag <= 0 || dt <= 0) return 0;
  double perStep = 1.0 / (1.0 + drag * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

bool isCharacter(const Collider& c) {
  return dynamic_cast<const CharacterController*>(&c) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bookkeeping

struct BodyEntry;

struct ColliderEntry {
  Collider* collider = nullptr;
  HandleId id;
  bool character = false;
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  BodyEntry* body = nullptr;                 // the compound it belongs to, or
  std::unique_ptr<btCollisionObject> loose;  // its own collision object
  bool looseTrigger = false;
  bool looseAttached = false;     // a loose trigger that moves with a body
  BodyEntry* attached = nullptr;  // the body it moves with (compound or not), as of the last step
  Pose pose;                      // loose: world pose; in a body: pose relative to the body
  float volume = 0;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  HandleId id;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderEntry*> children;
  bool shapeDirty = true;
  bool kinematic = false;
  float appliedMass = -1;
  Pose written;  // the transform's pose as the world last left it
  glm::vec3 com{0.0f};
  glm::vec3 preVelocity{0.0f};
};

struct PointData {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b towards a
  float separation = 0;
  float impulse = 0;
};

struct PairData {
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  bool trigger = false;
  std::vector<PointData> points;
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};

using PairKey = std::pair<Key, Key>;

struct PhysicsWorld::Impl {
  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::map<Key, std::unique_ptr<ColliderEntry>> colliders;
  std::map<Key, std::unique_ptr<BodyEntry>> bodies;
  std::map<PairKey, PairData> touching;  // pairs of the last step
  std::map<PairKey, PairData> previous;  // pairs of the step before, until notified
  double lastStep = 1.0 / 50.0;

  explicit Impl(PhysicsWorld& o) : owner(o) {
    world.setGravity(btVector3(0, 0, 0));  // bodies carry their own gravity
    world.getSolverInfo().m_splitImpulse = 1;
  }

  ~Impl() {
    for (auto& [k, c] : colliders) removeFromPlacement(*c);
    for (auto& [k, b] : bodies)
      if (b->body) world.removeRigidBody(b->body.get());
  }

  ColliderEntry* colliderAt(const btCollisionObject* object, int childIndex) const {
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

  BodyEntry* bodyOf(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb) return nullptr;
    auto it = bodies.find(keyOf(rb->id()));
    return it == bodies.end() ? nullptr : it->second.get();
  }

  // -------------------------------------------------------------------------------------------
  // Placement of colliders

  void removeFromPlacement(ColliderEntry& c) {
    if (c.body) {
      BodyEntry& b = *c.body;
      b.children.erase(std::remove(b.children.begin(), b.children.end(), &c), b.children.end());
      // The compound may still hold the shape, which can be freed before the next step rebuilds
      // the body: until then the body has no shape.
      if (b.body && b.compound) {
        world.removeRigidBody(b.body.get());
        b.body->setCollisionShape(&b.empty);
        b.compound.reset();
        addToWorld(b);
      }
      b.shapeDirty = true;
      c.body = nullptr;
    }
    if (c.loose) {
      world.removeCollisionObject(c.loose.get());
      c.loose.reset();
    }
  }

  void makeLoose(ColliderEntry& c, bool trigger, bool attached) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserIndex(kLooseOwner);
    object->setUserPointer(&c);
    c.pose = shapePose(*c.collider);
    object->setWorldTransform(toBt(c.pose));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    int group = kGroupStatic, mask = kAll ^ kGroupStatic;
    if (trigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
      group = kGroupTrigger;
      mask = attached ? kAll : kAll ^ kGroupStatic;
      object->setActivationState(DISABLE_DEACTIVATION);
    } else if (c.character) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      group = kGroupCharacter;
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

  static void applyMaterial(btCollisionObject& object, const PhysicMaterial& m) {
    object.setFriction(m.friction);
    object.setRestitution(m.bounciness);
  }

  // Puts a collider where it belongs now: in its body's compound or on its own.
  void place(ColliderEntry& c) {
    Collider& collider = *c.collider;
    ShapeKey key = shapeKeyOf(collider);
    BodyEntry* body = c.character ? nullptr : bodyOf(collider);
    c.attached = body;
    bool trigger = !c.character && collider.isTrigger;
    BodyEntry* compound = trigger ? nullptr : body;
    bool attached = body != nullptr || c.character;

    bool reshaped = !c.shape || !(key == c.key);
    bool moved = compound != c.body || (!compound && !c.loose);
    bool reflagged = c.loose && (c.looseTrigger != trigger || c.looseAttached != attached);
    if (!reshaped && !moved && !reflagged) return;
    if (!moved && !reflagged && c.loose) return reshapeLoose(c, key);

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
      compound->shapeDirty = true;
    } else {
      makeLoose(c, trigger, attached);
    }
  }

  // A loose collider that only changed size (a touch area scaled by a tween) keeps its collision
  // object and its place in the broadphase; the pairs cached for the old shape are dropped.
  void reshapeLoose(ColliderEntry& c, const ShapeKey& key) {
    std::unique_ptr<btCollisionShape> shape = makeShape(key);
    if (btBroadphaseProxy* proxy = c.loose->getBroadphaseHandle())
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    c.loose->setCollisionShape(shape.get());
    c.shape = std::move(shape);
    c.key = key;
    c.volume = volumeOf(key);
    world.updateSingleAabb(c.loose.get());
  }

  void syncLoose(ColliderEntry& c) {
    if (!c.loose) return;
    applyMaterial(*c.loose, c.collider->material);
    Pose now = shapePose(*c.collider);
    if (now == c.pose) return;
    btTransform previousTransform = c.loose->getWorldTransform();
    c.pose = now;
    c.loose->setWorldTransform(toBt(now));
    c.loose->setInterpolationWorldTransform(previousTransform);
  }

  // -------------------------------------------------------------------------------------------
  // Bodies

  // The pose of a collider's shape relative to its body's position and rotation (unscaled),
  // composed up the chain of local poses from the collider to the body.
  static Pose relativePose(const Collider& c, const Transform& body, glm::vec3 bodyScale) {
    glm::vec3 p = c.shapeCenter();
    glm::quat q(1, 0, 0, 0);
    for (const Transform* n = &c.transform(); n && n != &body; n = n->parent()) {
      p = n->localPosition() + n->localRotation() * (n->localScale() * p);
      q = n->localRotation() * q;
    }
    return {p * bodyScale, glm::normalize(q)};
  }

  void rebuildCompound(BodyEntry& b, const Pose& pose) {
    Rigidbody& rb = *b.rb;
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
    if (!rb.centerOfMassFixed_) rb.centerOfMass_ = volume > 0 ? weighted / volume : glm::vec3(0);
    b.com = rb.centerOfMass_;
    for (ColliderEntry* c : b.children)
      b.compound->addChildShape(toBt(Pose{c->pose.position - b.com, c->pose.rotation}),
                                c->shape.get());
    btCollisionShape* shape =
        b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : b.compound.get();
    if (!b.body) {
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
    b.appliedMass = -1;
    b.kinematic = rb.isKinematic;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    applyMass(b);
    if (b.kinematic) {
      b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      b.body->forceActivationState(ACTIVE_TAG);
      b.body->setDeactivationTime(0);
    }
    addToWorld(b);
    b.shapeDirty = false;
  }

  void addToWorld(BodyEntry& b) {
    if (b.kinematic)
      world.addRigidBody(b.body.get(), kGroupKinematic, kAll ^ kGroupStatic ^ kGroupKinematic);
    else
      world.addRigidBody(b.body.get(), kGroupDynamic, kAll);
  }

  static btTransform bodyTransform(const BodyEntry& b, const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position + pose.rotation * b.com));
  }

  void applyMass(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-7f);
    if (mass == b.appliedMass) return;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (b.children.empty())
        inertia = btVector3(1, 1, 1) * mass * 0.1f;
      else
        b.compound->calculateLocalInertia(mass, inertia);
    }
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    b.appliedMass = mass;
  }

  void updateChildPoses(BodyEntry& b) {
    bool changed = false;
    const Transform& self = b.rb->transform();
    const glm::vec3 bodyScale = self.lossyScale();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
      ColliderEntry& c = *b.children[i];
      Pose rel = relativePose(*c.collider, self, bodyScale);
      if (glm::length(rel.position - c.pose.position) < 1e-6f &&
          std::abs(glm::dot(rel.rotation, c.pose.rotation)) > 1 - 1e-9f)
        continue;
      c.pose = rel;
      b.compound->updateChildTransform(static_cast<int>(i),
                                       toBt(Pose{rel.position - b.com, rel.rotation}), false);
      changed = true;
    }
    if (changed) b.compound->recalculateLocalAabb();
  }

  void syncBody(BodyEntry& b, double dt) {
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    Pose pose = worldPose(t);
    if (b.shapeDirty || b.kinematic != rb.isKinematic) {
      rebuildCompound(b, pose);
      b.written = pose;
    } else if (!b.children.empty()) {
      updateChildPoses(b);
    }
    btRigidBody& body = *b.body;
    applyMass(b);
    body.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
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
      if (!b.kinematic || rb.teleported_) body.setInterpolationWorldTransform(target);
      b.written = pose;
      wake = true;
    }
    if (rb.pendingMovePosition_ || rb.pendingMoveRotation_) {
      Pose target{rb.pendingMovePosition_.value_or(pose.position),
                  glm::normalize(rb.pendingMoveRotation_.value_or(pose.rotation))};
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
      wake = false;
    }
    if ((wake || rb.wakeRequested_) && !b.kinematic) body.activate(true);
    rb.wakeRequested_ = false;

    if (b.kinematic) {
      glm::vec3 from = toGlm(body.getInterpolationWorldTransform().getOrigin());
      glm::vec3 to = toGlm(body.getWorldTransform().getOrigin());
      b.preVelocity = dt > 0 ? (to - from) / static_cast<float>(dt) : glm::vec3(0);
    } else {
      b.preVelocity = toGlm(body.getLinearVelocity());
    }
  }

  // Requested velocities, forces and impulses; returns whether any was given.
  static bool applyVelocities(BodyEntry& b, double dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    bool any = rb.velocitySet_ || rb.angularVelocitySet_;
    if (rb.velocitySet_) body.setLinearVelocity(toBt(rb.velocity_));
    if (rb.angularVelocitySet_) body.setAngularVelocity(toBt(rb.angularVelocity_));
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    auto nonZero = [](glm::vec3 v) { return v.x != 0 || v.y != 0 || v.z != 0; };
    if (!b.kinematic) {
      glm::vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * rb.mass;
      glm::vec3 dv = rb.pendingVelocityChange_ + rb.pendingImpulse_ / std::max(rb.mass, 1e-7f);
      glm::vec3 dw =
          rb.pendingAngularChange_ + rb.pendingAngularAcceleration_ * static_cast<float>(dt);
      any |= nonZero(force) || nonZero(dv) || nonZero(dw) || nonZero(rb.pendingTorque_) ||
             nonZero(rb.pendingAngularImpulse_);
      if (nonZero(force)) body.applyCentralForce(toBt(force));
      if (nonZero(rb.pendingTorque_)) body.applyTorque(toBt(rb.pendingTorque_));
      if (nonZero(dv))
        body.setLinearVelocity(body.getLinearVelocity() + toBt(dv) * body.getLinearFactor());
      if (nonZero(rb.pendingAngularImpulse_))
        body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
      if (nonZero(dw))
        body.setAngularVelocity(body.getAngularVelocity() + toBt(dw) * body.getAngularFactor());
    }
    rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ =
        glm::vec3(0);
    rb.pendingTorque_ = rb.pendingAngularAcceleration_ = rb.pendingAngularImpulse_ =
        rb.pendingAngularChange_ = glm::vec3(0);
    return any;
  }

  void writeBack(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    rb.sleeping_ = !b.kinematic && body.getActivationState() == ISLAND_SLEEPING;
    rb.velocity_ = toGlm(body.getLinearVelocity());
    rb.angularVelocity_ = toGlm(body.getAngularVelocity());
    if (rb.sleeping_) return;
    const btTransform& t = body.getWorldTransform();
    glm::quat rotation = glm::normalize(toGlm(t.getRotation()));
    glm::vec3 position = toGlm(t.getOrigin()) - rotation * b.com;
    Transform& transform = rb.transform();
    transform.setPositionAndRotation(position, rotation);
    b.written = worldPose(transform);
  }

  // -------------------------------------------------------------------------------------------
  // Steps

  void sync(double dt) {
    for (auto& [k, c] : colliders) place(*c);
    for (auto& [k, b] : bodies) syncBody(*b, dt);
    for (auto& [k, c] : colliders) syncLoose(*c);
  }

  void step(double dt) {
    lastStep = dt;
    sync(dt);
    world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    for (auto& [k, b] : bodies) writeBack(*b);
    gatherPairs();
  }

  static glm::vec3 velocityOf(const ColliderEntry& c) {
    if (c.character) return static_cast<const CharacterController*>(c.collider)->velocity();
    return c.attached ? c.attached->preVelocity : glm::vec3(0);
  }

  static bool movesOnItsOwn(const ColliderEntry& c) { return c.character || c.attached; }

  void gatherPairs() {
    previous = std::move(touching);
    touching.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& pt = manifold->getContactPoint(p);
        if (pt.getDistance() > kContactTolerance) continue;
        ColliderEntry* a = colliderAt(manifold->getBody0(), pt.m_index0);
        ColliderEntry* b = colliderAt(manifold->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        PointData point{(toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f,
                        toGlm(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()};
        if (keyOf(b->id) < keyOf(a->id)) {
          std::swap(a, b);
          point.normal = -point.normal;
        }
        addPoint(a, b, point);
      }
    }
  }

  void addPoint(ColliderEntry* a, ColliderEntry* b, const PointData& point) {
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

  void forgetPairsOf(const ColliderEntry& c) {
    Key k = keyOf(c.id);
    for (auto* pairs : {&touching, &previous})
      for (auto it = pairs->begin(); it != pairs->end();)
        it = (it->first.first == k || it->first.second == k) ? pairs->erase(it) : std::next(it);
  }

  // -------------------------------------------------------------------------------------------
  // Notifications

  enum class Phase { Enter, Stay, Exit };

  Collision collisionFor(const PairData& pair, bool sideA) const {
    ColliderEntry* self = sideA ? pair.a : pair.b;
    ColliderEntry* other = sideA ? pair.b : pair.a;
    Collision c;
    c.collider = Ref<Collider>(other->collider);
    c.rigidbody = Ref<Rigidbody>(other->attached ? other->attached->rb : nullptr);
    c.sceneObject = other->collider->object();
    glm::vec3 vSelf = sideA ? pair.velocityA : pair.velocityB;
    glm::vec3 vOther = sideA ? pair.velocityB : pair.velocityA;
    c.relativeVelocity = vOther - vSelf;
    for (const PointData& p : pair.points) {
      ContactPoint cp;
      cp.point = p.point;
      cp.normal = sideA ? p.normal : -p.normal;
      cp.thisCollider = Ref<Collider>(self->collider);
      cp.otherCollider = Ref<Collider>(other->collider);
      cp.separation = p.separation;
      c.impulse += cp.normal * p.impulse;
      c.contacts.push_back(cp);
    }
    return c;
  }

  // The components that hear about a collider's contacts: those on its object and on its rigid
  // body's object, the physics kit's own aside.
  static std::vector<Ref<Component>> receiversOf(Collider& c) {
    std::vector<SceneObject*> objects{&c.sceneObject()};
    if (Rigidbody* rb = c.attachedRigidbody())
      if (&rb->sceneObject() != objects.front()) objects.push_back(&rb->sceneObject());
    std::vector<Ref<Component>> out;
    for (SceneObject* o : objects)
      for (auto& component : o->components()) {
        Component* x = component.get();
        if (!x->isActiveAndEnabled() || dynamic_cast<Rigidbody*>(x)) continue;
        if (dynamic_cast<Collider*>(x) && !dynamic_cast<CharacterController*>(x)) continue;
        out.push_back(Ref<Component>(x));
      }
    return out;
  }

  static void deliver(Phase phase, bool trigger, const std::vector<Ref<Component>>& receivers,
                      const Ref<Collider>& other, const Collision* c) {
    static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                      {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    for (const Ref<Component>& r : receivers) {
      Component* target = r.get();
      Collider* otherCollider = other.get();
      if (!otherCollider) return;
      if (!target || !target->isActiveAndEnabled()) continue;
      try {
        if (trigger) {
          if (phase == Phase::Enter) target->OnTriggerEnter(*otherCollider);
          if (phase == Phase::Stay) target->OnTriggerStay(*otherCollider);
          if (phase == Phase::Exit) target->OnTriggerExit(*otherCollider);
        } else {
          if (phase == Phase::Enter) target->OnCollisionEnter(*c);
          if (phase == Phase::Stay) target->OnCollisionStay(*c);
          if (phase == Phase::Exit) target->OnCollisionExit(*c);
        }
      } catch (const std::exception& e) {
        Log::error(target->className() + "." + names[trigger][static_cast<int>(phase)] + ": " +
                   e.what());
      }
    }
  }

  // Handlers may disable colliders (dropping their pairs) while this runs: pairs are looked up
  // again by key before each side is told.
  void notify() {
    std::vector<std::pair<Phase, PairKey>> order;
    for (const auto& [key, pair] : touching)
      order.push_back({previous.count(key) ? Phase::Stay : Phase::Enter, key});
    for (const auto& [key, pair] : previous)
      if (!touching.count(key)) order.push_back({Phase::Exit, key});
    for (const auto& [phase, key] : order) {
      for (bool sideA : {true, false}) {
        auto& pairs = phase == Phase::Exit ? previous : touching;
        auto it = pairs.find(key);
        if (it == pairs.end()) break;
        const PairData& pair = it->second;
        Collider& self = *(sideA ? pair.a : pair.b)->collider;
        Ref<Collider> other((sideA ? pair.b : pair.a)->collider);
        std::vector<Ref<Component>> receivers = receiversOf(self);
        if (receivers.empty()) continue;
        if (pair.trigger) {
          deliver(phase, true, receivers, other, nullptr);
        } else {
          Collision c = collisionFor(pair, sideA);
          if (phase == Phase::Exit) c.impulse = glm::vec3(0);
          deliver(phase, false, receivers, other, &c);
        }
      }
    }
    previous.clear();
  }
};

// ---------------------------------------------------------------------------------------------
// Surface materials of a contact, child shapes included

namespace {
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

bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
  const PhysicMaterial* m0 = materialAt(wrap0, index0);
  const PhysicMaterial* m1 = materialAt(wrap1, index1);
  if (m0 && m1) {
    cp.m_combinedFriction = PhysicMaterial::combinedFriction(*m0, *m1);
    cp.m_combinedRestitution = PhysicMaterial::combinedBounciness(*m0, *m1);
  }
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The system

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>(*this)) {
  current_ = this;
  gContactAddedCallback = combineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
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
    body.velocity_ = toGlm(b.body->getLinearVelocity());
    body.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    impl_->world.removeRigidBody(b.body.get());
  }
  // Its colliders become scenery (or join another body) at the next step.
  for (ColliderEntry* c : b.children) c->body = nullptr;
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
  impl_->world.updateAabbs();
}

// ---------------------------------------------------------------------------------------------
// Ray casts

namespace {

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
    if (triggers == QueryTriggers::Ignore && !c.character && c.collider->isTrigger) return false;
    return layerInMask(c.collider->sceneObject().layer(), layerMask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* c = world.colliderAt(r.m_collisionObject, child);
    if (!c || !accepts(*c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    Found hit{c, r.m_hitFraction, normal};
    if (all) {
      found.push_back(hit);
      return m_closestHitFraction;
    }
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
  if (!(maxDistance > 0) || !(length > 0) || std::isnan(length)) return hits;
  glm::vec3 direction = ray.direction / length;
  syncTransforms();
  // An unlimited ray ends just past the farthest corner of the world's bounds.
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  glm::vec3 centre = toGlm((lo + hi) * 0.5f), half = toGlm((hi - lo) * 0.5f);
  float reach = glm::length(ray.origin - centre) + glm::length(half) + kRayMargin;
  float far = std::min(maxDistance, reach);

  RayFilter filter(*impl_, layerMask, triggers, all);
  btVector3 from = toBt(ray.origin), to = toBt(ray.origin + direction * far);
  impl_->world.rayTest(from, to, filter);
  for (const RayFilter::Found& f : filter.found) {
    RaycastHit hit;
    hit.collider = Ref<Collider>(f.collider->collider);
    hit.rigidbody = Ref<Rigidbody>(f.collider->attached ? f.collider->attached->rb : nullptr);
    hit.distance = f.fraction * far;
    hit.point = ray.origin + direction * hit.distance;
    glm::vec3 n = toGlm(f.normal);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -direction;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return keyOf(a.collider.id()) < keyOf(b.collider.id());
  });
  return hits;
}

// ---------------------------------------------------------------------------------------------
// Character controller

namespace {

bool solidOther(const btCollisionObject* object, const btCollisionObject* self) {
  return object != self &&
         !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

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
    if (cp.getDistance() >= 0) return 0;
    glm::vec3 n = toGlm(cp.m_normalWorldOnB);
    if (w0->getCollisionObject() != probe) n = -n;  // make it point towards the capsule
    pushes.push_back(n * -cp.getDistance());
    return 0;
  }
};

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
  btCapsuleShape capsule(key.dims.x, key.dims.y * 2);
  const btCollisionObject* self = nullptr;
  if (auto it = impl_->colliders.find(keyOf(controller.id())); it != impl_->colliders.end())
    self = it->second->loose.get();

  const glm::vec3 start = t.transformPoint(controller.center);
  glm::vec3 position = start;
  glm::vec3 remaining = motion;
  CollisionFlags flags = CollisionFlags::None;
  const float skin = std::max(controller.skinWidth, 0.0f);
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
    float travel = std::max(0.0f, sweep.m_closestHitFraction * length - skin);
    position += direction * travel;
    glm::vec3 normal = glm::normalize(toGlm(sweep.m_hitNormalWorld));
    flags = flags | flagFor(normal);
    glm::vec3 left = direction * (length - travel);
    float into = glm::dot(left, normal);
    remaining = into < 0 ? left - normal * into : left;
  }
  // Step out of whatever the capsule still overlaps (it may have started inside something).
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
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
    if (glm::length(push) < 1e-7f) break;
    position += push + glm::normalize(push) * skin;
  }
  t.setPosition(t.position() + (position - start));
  return flags;
}

}  // namespace eng
