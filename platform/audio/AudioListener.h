#pragma once
// Where the app hears from: the first enabled listener's world pose is the listener of the audio
// output (usually on the camera). With none, the listener stays at the origin facing +Z.
#include "platform/engine/Component.h"

namespace eng {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
