// Contact and trigger notifications: enter, stay and exit, pair by pair in a stable order, to the
// components of both sides.
#include "platform/physics/bullet/BulletWorld.h"

#include <exception>
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"

namespace eng {

// Turns the pairs a step leaves into enter, stay and exit calls. notify compares touching with
// previous, both set by gatherPairs, and queues keys instead of pointers into the maps. For one
// side of a pair at a time, receiversOf finds who listens, collisionFor describes the contact as
// that side sees it, and deliver makes the calls. It must run once after each step: a second run
// would find previous empty and announce lasting pairs as entered again.
Collision PhysicsWorld::Impl::collisionFor(const PairData& pair, bool sideA) const {
  ColliderEntry* self = sideA ? pair.a : pair.b;
  ColliderEntry* other = sideA ? pair.b : pair.a;
  Collision c;
  c.collider = Ref<Collider>(other->collider);
  c.rigidbody = Ref<Rigidbody>(other->attached ? other->attached->rb : nullptr);
  c.sceneObject = other->collider->object();
  glm::vec3 vSelf = sideA ? pair.velocityA : pair.velocityB;
  glm::vec3 vOther = sideA ? pair.velocityB : pair.velocityA;
  // The other's velocity as seen from self: falling at (0,-3,0) onto something still, self is told
  // (0,3,0) and the still side (0,-3,0).
  c.relativeVelocity = vOther - vSelf;
  for (const PointData& p : pair.points) {
    ContactPoint cp;
    cp.point = p.point;
    // Stored normals point towards side A, so side B gets them negated and the summed impulses of
    // the two sides come out opposite.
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
std::vector<Ref<Component>> PhysicsWorld::Impl::receiversOf(Collider& c) {
  std::vector<SceneObject*> objects{&c.sceneObject()};
  // The body's object is added only when it differs from the collider's, or its components would
  // be told twice.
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

void PhysicsWorld::Impl::deliver(Phase phase, bool trigger,
                                 const std::vector<Ref<Component>>& receivers,
                                 const Ref<Collider>& other, const Collision* c) {
  static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
  for (const Ref<Component>& r : receivers) {
    Component* target = r.get();
    Collider* otherCollider = other.get();
    // An earlier handler may have destroyed something: a lost other collider ends the round, a
    // lost or disabled receiver is only passed over.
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
      // The name lookup relies on Phase counting Enter, Stay, Exit from 0. The error is logged and
      // the next receiver still gets its call.
      Log::error(target->className() + "." + names[trigger][static_cast<int>(phase)] + ": " +
                 e.what());
    }
  }
}

// Handlers may disable colliders (dropping their pairs) while this runs: pairs are looked up
// again by key before each side is told.
void PhysicsWorld::Impl::notify() {
  std::vector<std::pair<Phase, PairKey>> order;
  for (const auto& [key, pair] : touching)
    order.push_back({previous.count(key) ? Phase::Stay : Phase::Enter, key});
  for (const auto& [key, pair] : previous)
    if (!touching.count(key)) order.push_back({Phase::Exit, key});
  for (const auto& [phase, key] : order) {
    for (bool sideA : {true, false}) {
      auto& pairs = phase == Phase::Exit ? previous : touching;
      auto it = pairs.find(key);
      // The first side's handlers may have dropped the pair; then the second side is not told.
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
        // An exit reuses the contacts and velocities of the last touching step, but nothing pushes
        // any more, so the impulse is zeroed.
        if (phase == Phase::Exit) c.impulse = glm::vec3(0);
        deliver(phase, false, receivers, other, &c);
      }
    }
  }
  previous.clear();
}

}  // namespace eng
