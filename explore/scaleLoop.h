#pragma once
// A pulsing marker: the scale steps up by one every ten frames, from 0 to 8, and starts again.
#include "platform/engine/Component.h"

namespace arbook {

class scaleLoop : public eng::Component {
 public:
  int counter = 0;
  void Update() override;
};

}  // namespace arbook
