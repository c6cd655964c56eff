#pragma once
// Keeps its scene object alive across scene loads from its first frame on.
#include "platform/engine/Component.h"

namespace arbook {

class NoDestroy : public eng::Component {
 public:
  void Start() override;
};

}  // namespace arbook
