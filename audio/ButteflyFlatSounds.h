#pragma once
// The flat butterfly's three sound cues, called by name from its animations' events: "Flap",
// "Flip" and "trexWinning", each faded in over 0.3 s at the audio manager's position.
#include "platform/engine/Component.h"

namespace arbook {

class ButteflyFlatSounds : public eng::Component {
 public:
  static constexpr float kFadeIn = 0.3f;

  void OnFlap();
  void OnFlip();
  void OnAction();
};

}  // namespace arbook
