#pragma once
// The VR switch: brings the stereo camera below "VRCamera" in front of the AR view and fades in
// the joystick, play and life-size controls; switched off, it puts the camera behind and fades
// them out.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class VRController : public eng::Component {
 public:
  static constexpr float kShownDepth = 0;
  static constexpr float kHiddenDepth = -2;

  std::vector<eng::Ref<eng::Camera>> vrCameras;  // the eyes below "VRCamera"
  std::vector<eng::Ref<ui::TweenAlpha>> controls;
  bool isVR = false;

  void OnSwitchCamera();

  void Start() override;
};

}  // namespace arbook
