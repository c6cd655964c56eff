#pragma once
// The simpler settings panel of the feature scenes, with fixed targets: home to "0_MainMenu", back
// to "ARMenu", to "MainMenu" from the builder and to "LifeSize", each also behind a fade, and the
// reset of the scene it stands in; its snapshot is the capture without the activity indicator.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class settingsController : public eng::Component {
 public:
  eng::Ref<ui::TweenAlpha> fader;  // the alpha tween of the object tagged "fader"
  std::string sceneToReset;
  eng::Ref<eng::Camera> UICamera_;
  eng::ObjectRef myImage;
  std::string dismiss, error, attention, wait, activity, email, AndroidPath;

  void Awake() override;
  void Start() override;

  void OnHome();
  void OnHomeMain();
  void OnBack();
  void OnBackARMenu();
  void OnBackBuild();
  void OnBackLifeSize();
  void OnFade();
  void OnFadeBack();
  void OnFadeBackBuild();
  void OnFadeBackLifeSize();
  void OnReset();
  void OnSnapShotSender();
};

}  // namespace arbook
