#pragma once
// Gives the creature camera of the explore view a picture of its own to draw into: on creation a
// render texture of the screen's size (16-bit depth, 32-bit ARGB colour) becomes the camera's
// target, replacing (and releasing) any it had. The texture is released with the component.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class CreateRenderTexture : public eng::Component {
 public:
  eng::Ref<eng::Camera> InsectCamera;  // the camera on this object

  static constexpr int kDepthBits = 16;

  void Awake() override;
  void OnDestroy() override;

 private:
  int created_ = 0;
};

}  // namespace arbook
