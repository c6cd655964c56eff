#pragma once
// The thank-you scene's way home: a fade, then the main menu.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class ThanksController : public eng::Component {
 public:
  eng::Ref<ui::TweenAlpha> fader;  // the alpha tween of the object tagged "Fader"

  void Awake() override;
  void OnHome();
  void GoHome();
};

}  // namespace arbook
