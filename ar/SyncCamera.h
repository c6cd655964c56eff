// Gives the camera on this object the AR camera's projection, once, a moment after start (when
// the AR camera has its own).
#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"

namespace arbook {

class SyncCamera : public eng::Component {
 public:
  eng::Ref<eng::Camera> ARCamera;
  bool sync_ = false;

  void Start() override;
  void Sync();

 private:
  eng::Routine syncLater();
};

}  // namespace arbook
