#pragma once
// Marks the object of a round button whose sprite animation restarts when the explore view opens
// and stops when it closes; `OnPlay` is where a button would add its own start-up (none has one).
#include "platform/engine/Component.h"

namespace arbook {

class AnimationStarter : public eng::Component {
 public:
  void OnPlay() {}
};

}  // namespace arbook
