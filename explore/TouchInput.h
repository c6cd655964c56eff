#pragma once
// Relays touches to the objects under the finger as the named messages "OnPress", "OnClick" and
// "OnRelease"; the mouse stands in when no finger touches.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook {

class TouchInput : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;
  int layer = -1;  // layer mask
  eng::ObjectRef lastSelected;

  void Awake() override;
  void FixedUpdate() override;

 private:
  enum class Contact { Down, Up, Held };
  void relay(Contact contact, glm::vec2 screenPoint);
};

}  // namespace arbook
