#pragma once
// Something circling its target (about the world's up axis, `speed` x 20 degrees a second) while
// the VR view is in front.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class SharkTomatic : public eng::Component {
 public:
  eng::ObjectRef target;
  float speed = 1;
  eng::Ref<eng::Camera> vrCamera;

  void Start() override;
  void Update() override;
};

}  // namespace arbook
