#pragma once
// Controls of the globe: stop it and ignore touches, or put it back upright and let it be turned
// again a second later.
#include "platform/engine/Component.h"

namespace arbook {

class DraggableObjectSpinner;

class ResetEarth : public eng::Component {
 public:
  static constexpr float kFriction = 0.85f;

  void DisableCollider();
  void OnResetEarth();

 private:
  eng::Routine enableSpinnerLater();
};

}  // namespace arbook
