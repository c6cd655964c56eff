#pragma once
// Sight of a battle character: a sphere trigger bounds the view distance, a cone from the eyes the
// view angle. Objects in view are kept by id in the order they were first seen; the closest one is
// the brain's target. Objects already inside the sphere are re-checked against the cone every
// refreshFPS frames.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/SphereCollider.h"

namespace arbook {

class SightSense : public eng::Component {
 public:
  int sightLayer = 0;  // layer mask
  float fieldOfViewAngle = 110;
  int refreshFPS = 12;
  eng::ObjectRef eyes;  // null: this object
  eng::Ref<eng::SphereCollider> viewRangeCollider;
  float sphereCastSize = 2;
  bool alsoTrigger = false;
  eng::ObjectRef closestTarget;
  std::vector<std::pair<eng::HandleId, eng::ObjectRef>> sightingObjects;
  eng::Event<eng::ObjectRef, float, float> onSightObject;  // object, distance, angle
  eng::Event<eng::ObjectRef> onLostObject;
  bool refreshNow = false;
  bool debug = false;

  bool IsInSight(const eng::Collider& other) const;
  float Distance(const eng::ObjectRef& object) const;
  eng::ObjectRef Closest(const eng::ObjectRef& a, const eng::ObjectRef& b) const;
  eng::ObjectRef GetClosest() const;
  bool Knows(const eng::ObjectRef& object) const;
  // Forgets every seen object (the closest target too).
  void Forget();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Transform& eyesTransform() const;
  bool ownBody(const eng::Collider& other) const;
  void seen(eng::Collider& other);
  void lose(const eng::ObjectRef& object);
  eng::Routine refresh();
};

}  // namespace arbook
