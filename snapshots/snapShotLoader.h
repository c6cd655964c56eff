#pragma once
// The share page's preview: on the message "OnScreenShot" it loads the snapshot file through a
// "file://" request (again and again, half a second apart, until it loads), shows it on its UI
// texture, slides the share page in and hides the activity indicator the capture showed.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class snapShotLoader : public eng::Component {
 public:
  std::string url;
  eng::Ref<ui::UITexture> snapShotTexture;  // its own, taken on first activation
  eng::Ref<ui::TweenPosition> window;       // the share page's position tween

  static constexpr float kRetrySeconds = 0.5f;

  void Start() override;
  eng::Routine OnScreenShot();
};

}  // namespace arbook
