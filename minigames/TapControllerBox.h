#pragma once
// The touch reaction of a creature whose touch areas are boxes.
#include <vector>

#include "minigames/TapController.h"
#include "platform/physics/BoxCollider.h"

namespace arbook {

class TapControllerBox : public TapController {
 public:
  std::vector<eng::Ref<eng::BoxCollider>> boxColliders;

 protected:
  void collectColliders() override;
  void setCollidersEnabled(bool enabled) override;
};

}  // namespace arbook
