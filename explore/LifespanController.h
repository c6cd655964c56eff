#pragma once
// The lifespan panel: the creature's picture and icon, and the row of hearts (HeartController)
// that fill one by one.
#include "platform/engine/Component.h"

namespace arbook {

class LifespanController : public eng::Component {
 public:
  void OnLife();
};

}  // namespace arbook
