#pragma once
// Keeps its scene object alive across scene loads, once: when its scene is opened again, the
// newcomer finds the survivor and removes itself.
#include "platform/engine/Component.h"

namespace arbook {

class dontDestroyLoader : public eng::Component {
 public:
  void Awake() override;
};

}  // namespace arbook
