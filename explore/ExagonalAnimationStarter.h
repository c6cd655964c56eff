#pragma once
// The staggered appearance of the hexagonal buttons: each button's scale tween and first position
// tween play forward 0.3 s after the previous button's. The round mode buttons start it, together
// with enabling the hexagonal buttons.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

class ExagonalAnimationStarter : public eng::Component {
 public:
  void Awake() override;
  eng::Routine StartAnimation();

 private:
  std::vector<eng::Ref<ui::TweenScale>> scales_;
};

}  // namespace arbook
