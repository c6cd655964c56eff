#pragma once
// The attack button's sound.
#include "platform/engine/Component.h"

namespace arbook {

class TapAttack : public eng::Component {
 public:
  void OnAttack();
};

}  // namespace arbook
