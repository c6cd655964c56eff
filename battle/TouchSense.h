#pragma once
// Touch of a battle character: contacts of its colliders with objects on the touch layers, with
// the angle from its forward to the touched object. The own colliders on maskLayer do not count.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"

namespace arbook {

class TouchSense : public eng::Component {
 public:
  int touchSenseLayer = 0;  // layer mask
  int maskLayer = 0;        // layer mask of own colliders to ignore
  int maxCollisionHistory = 10;
  eng::ObjectRef touchingObject;
  std::vector<eng::Collision> currentCollisions;
  eng::Event<const eng::Collision&, float> onTouchObject;
  eng::Event<const eng::Collision&, float> onTouchObjectStay;
  eng::Event<const eng::Collision&, float> onTouchObjectExit;

  const eng::ObjectRef& isTouchingObject() const { return touchingObject; }

  void OnDisable() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;

 private:
  bool counts(const eng::Collision& collision) const;
  float angleTo(const eng::Collision& collision) const;
};

}  // namespace arbook
