#pragma once
// A stereo camera: two eye cameras below it ("LeftEye" and "RightEye", made when missing), side by
// side on the screen, each half of it, `eyeSeparation` apart across the rig's right axis, with the
// rig's field of view, clip planes and culling mask, laid out again every frame. The VR switch puts
// the eyes in front of the other cameras or behind them by their depth.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class StereoCamera : public eng::Component {
 public:
  float eyeSeparation = 0.064f;
  float fieldOfView = 60;
  float nearClipPlane = 0.05f;
  float farClipPlane = 200;
  int cullingMask = 1;
  eng::Ref<eng::Camera> leftEye;
  eng::Ref<eng::Camera> rightEye;

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Camera& eye(const char* name);
  void place(eng::Camera& eye, float side) const;
};

}  // namespace arbook
