#pragma once
// Bobs its object up and down: the world height ping-pongs between 0 and `max`.
#include "platform/engine/Component.h"

namespace arbook {

class UpAndDown : public eng::Component {
 public:
  float Speed = 20;
  float max = 1;
  void Update() override;
};

}  // namespace arbook
