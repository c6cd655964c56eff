#pragma once
// A hot spot's toggle: switched on, the small marker hides and the big circle (the group-6 scale
// tweens below) grows; switched off, the circle shrinks and the marker shows again.
#include "platform/engine/Component.h"

namespace arbook {

class InfoPointTransitions : public eng::Component {
 public:
  static constexpr int kCircleGroup = 6;
  void OnTapToggle(bool value);
};

}  // namespace arbook
