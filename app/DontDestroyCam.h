#pragma once
// Keeps its camera object alive across scene loads from its creation on.
#include "platform/engine/Component.h"

namespace arbook {

class DontDestroyCam : public eng::Component {
 public:
  void Awake() override;
};

}  // namespace arbook
