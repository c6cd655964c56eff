#pragma once
// The staggered appearance of the hexagonal buttons: each button's scale tween and first position
// tween start 0.3 s after the previous button's.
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
