#pragma once
// A rope of point masses that hangs from its object, for tails, antennae and cords. Every physics
// step the points fall under gravity with some damping, keep their distances to each other, are
// pulled back towards their rest lay by `stiffness` (0: a slack rope; towards 1: a springy tail),
// and are stopped by the colliders on `collisionMask`: each point is a small sphere swept from
// where it was to where it goes, so it neither passes through the floor nor sinks into it.
//
// The rest lay is taken from the chain of bones the rope drives: the rope's own object and the
// `links` below it, each the child of the one before, and `tipOffset` past the last one (in its
// space). The points are those bones' positions; after each frame's updates every bone of the
// chain is turned so that the next point lies along its child direction. Without links the rope
// lays `segments` points of `segmentLength` along `restDirection` and drives nothing.
//
// `Regenerate()` lays the rope out again at rest, still, as it was at creation.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace eng {

class Rope : public Component {
 public:
  std::vector<ObjectRef> links;                // the bones below this object, outwards
  glm::vec3 tipOffset{0.0f, 0.0f, -0.3f};      // the tip, in the last bone's space
  int segments = 6;                            // without links
  float segmentLength = 0.1f;                  // without links
  glm::vec3 restDirection{0.0f, -1.0f, 0.0f};  // without links, in the object's space
  float radius = 0.02f;                        // of each point, for collisions
  float damping = 0.05f;                       // share of the velocity lost per step
  float stiffness = 0.0f;                      // pull towards the rest lay per step, 0..1
  int iterations = 12;                         // passes per step over lengths and surfaces
  int collisionMask = ~0;

  // A collider the rope began to touch, still touches, or stopped touching in a physics step.
  Event<Collider&> onContactEnter;
  Event<Collider&> onContactStay;
  Event<Collider&> onContactExit;

  void Regenerate();
  // World positions of the points, from the object outwards.
  const std::vector<glm::vec3>& points() const { return points_; }
  bool touching(const Collider& collider) const;

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  Transform* restFrame();
  std::vector<glm::vec3> restPoints();
  void step(float dt);
  void keepLengths();
  glm::vec3 down() const;
  void sweep(const std::vector<glm::vec3>& from, std::vector<Ref<Collider>>& touched);
  void restOnSurfaces(const std::vector<glm::vec3>& from, std::vector<Ref<Collider>>& touched);
  void reportContacts(std::vector<Ref<Collider>> touched);
  std::vector<Transform*> chain();

  std::vector<glm::vec3> points_, previous_;
  std::vector<float> lengths_;
  std::vector<glm::vec3> restLocal_;   // in the parent's space (the object's own without one)
  std::vector<glm::vec3> childLocal_;  // each bone's direction to the next point, in its space
  std::vector<Ref<Collider>> touching_;
};

}  // namespace eng
