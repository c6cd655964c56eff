#pragma once
// Shows what the creature camera (tagged "InsectCamera") draws into its render texture on this
// object's UI texture, from the first frame the component is active.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class GrabRenderTexture : public eng::Component {
 public:
  eng::Ref<eng::Camera> InsectCamera;  // of the object tagged "InsectCamera"
  int currentRT = 0;
  eng::Ref<ui::UITexture> currentUITexture;  // its own

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
