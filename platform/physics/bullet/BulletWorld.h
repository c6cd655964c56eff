#pragma once
// The Bullet side of the physics world, shared by the files of this folder and private to it:
//   PhysicsWorld.cpp    the engine system: components coming and going, the step's two phases
//   Shapes.cpp          the Bullet shape of a collider
//   BodySync.cpp        colliders placed in their bodies or on their own, bodies brought up to date
//                       with their components before a step and their poses written back after
//   Stepping.cpp        the step itself, the touching pairs it leaves, surface materials
//   Notifications.cpp   enter, stay and exit calls to the components of both sides
//   Queries.cpp         ray casts
//   CharacterMoves.cpp  the character controller's collide-and-slide
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng::bullet {

inline btVector3 toBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

using Key = std::uint64_t;
inline Key keyOf(HandleId id) {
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

inline Pose worldPose(const Transform& t) {
  return {t.position(), t.rotation()};
}

inline btTransform toBt(const Pose& p) {
  return btTransform(toBt(p.rotation), toBt(p.position));
}

// The shape a collider has now, in world units.
struct ShapeKey {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 dims{0.0f};  // box half extents; sphere (r, r, r); capsule (r, cylinder half, axis)
  bool operator==(const ShapeKey&) const = default;
};

// Shapes (Shapes.cpp).
ShapeKey shapeKeyOf(const Collider& c);
std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& key);
float volumeOf(const ShapeKey& key);
// Centre of the collider's shape in world space, and its rotation.
Pose shapePose(const Collider& c);
// Per-step damping of Bullet that gives v *= 1 / (1 + drag * dt) each step.
float dampingFor(float drag, double dt);
bool isCharacter(const Collider& c);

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

// Called by Bullet for each new contact point: combines the two surfaces' materials (Stepping.cpp).
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1);

}  // namespace eng::bullet

namespace eng {

using namespace bullet;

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
  explicit Impl(PhysicsWorld& o);
  ~Impl();
  ColliderEntry* colliderAt(const btCollisionObject* object, int childIndex) const;
  BodyEntry* bodyOf(const Collider& c) const;

  // Placement of colliders and bodies, and writing poses back (BodySync.cpp).
  void removeFromPlacement(ColliderEntry& c);
  void makeLoose(ColliderEntry& c, bool trigger, bool attached);
  static void applyMaterial(btCollisionObject& object, const PhysicMaterial& m);

  // Puts a collider where it belongs now: in its body's compound or on its own.
  void place(ColliderEntry& c);

  // A loose collider that only changed size (a touch area scaled by a tween) keeps its collision
  // object and its place in the broadphase; the pairs cached for the old shape are dropped.
  void reshapeLoose(ColliderEntry& c, const ShapeKey& key);
  void syncLoose(ColliderEntry& c);

  // The pose of a collider's shape relative to its body's position and rotation (unscaled),
  // composed up the chain of local poses from the collider to the body.
  static Pose relativePose(const Collider& c, const Transform& body, glm::vec3 bodyScale);
  void rebuildCompound(BodyEntry& b, const Pose& pose);
  void addToWorld(BodyEntry& b);
  static btTransform bodyTransform(const BodyEntry& b, const Pose& pose);
  void applyMass(BodyEntry& b);
  void updateChildPoses(BodyEntry& b);
  void syncBody(BodyEntry& b, double dt);

  // Requested velocities, forces and impulses; returns whether any was given.
  static bool applyVelocities(BodyEntry& b, double dt);
  void writeBack(BodyEntry& b);

  // Steps and the contacts they leave (Stepping.cpp).
  void sync(double dt);
  void step(double dt);
  static glm::vec3 velocityOf(const ColliderEntry& c);
  static bool movesOnItsOwn(const ColliderEntry& c) { return c.character || c.attached; }

  void gatherPairs();
  void addPoint(ColliderEntry* a, ColliderEntry* b, const PointData& point);
  void forgetPairsOf(const ColliderEntry& c);

  // Contact and trigger notifications (Notifications.cpp).
  enum class Phase { Enter, Stay, Exit };
  Collision collisionFor(const PairData& pair, bool sideA) const;

  // The components that hear about a collider's contacts: those on its object and on its rigid
  // body's object, the physics kit's own aside.
  static std::vector<Ref<Component>> receiversOf(Collider& c);
  static void deliver(Phase phase, bool trigger, const std::vector<Ref<Component>>& receivers,
                      const Ref<Collider>& other, const Collision* c);

  // Handlers may disable colliders (dropping their pairs) while this runs: pairs are looked up
  // again by key before each side is told.
  void notify();
};

}  // namespace eng
