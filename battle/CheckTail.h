#pragma once
// Keeps a rope tail from staying tangled on the floor: once its rope has lain on an object of the
// layer "Floor" for more than resetTime seconds without a break, the rope is laid out again at
// rest ("Reset Tail!"), and the count starts over while the contact lasts.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rope.h"

namespace arbook {

class CheckTail : public eng::Component {
 public:
  static constexpr const char* kFloorLayer = "Floor";

  eng::Ref<eng::Rope> tail;  // the rope on this object
  float resetTime = 2;
  float lastStayTimestamp = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool onFloor(const eng::Collider& other) const;
  void touched(eng::Collider& other);
  void stays(eng::Collider& other);

  int floorLayer_ = -1;
  eng::SubscriptionId enter_ = 0, stay_ = 0;
};

}  // namespace arbook
