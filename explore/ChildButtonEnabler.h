#pragma once
// Recolours the buttons of a scrolling list: the button the list is centred on is disabled and
// black, every other one enabled and white.
#include "platform/engine/Component.h"

namespace arbook {

class ChildButtonEnabler : public eng::Component {
 public:
  void OnTapButton();
};

}  // namespace arbook
