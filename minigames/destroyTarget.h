#pragma once
// The craft's shot: a target it touches shows its hit effect (which stays with the drone), is
// destroyed, and the game puts up the next one. A target counts once, however many beams touch it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class destroyTarget : public eng::Component {
 public:
  eng::ObjectRef drone;
  eng::ObjectRef gameController;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace arbook
