#pragma once
// Hides the native activity indicator when its scene starts (the end of a load that showed it).
#include "platform/engine/Component.h"

namespace arbook {

class hideActivity : public eng::Component {
 public:
  void Start() override;
};

}  // namespace arbook
