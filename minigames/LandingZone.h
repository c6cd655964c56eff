#pragma once
// The mark on the ground right below a craft: it follows the craft's x and z at its own height.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class LandingZone : public eng::Component {
 public:
  eng::ObjectRef drone;  // the craft; its parent when not set
  float groundY = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace arbook
