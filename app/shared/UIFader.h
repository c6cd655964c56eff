#pragma once
// The full-screen fader: one instance for the run (a singleton made from its object template).
// FadeAndLoadLevel covers the screen over the given time (touches blocked meanwhile), runs the
// optional callback once, then loads the scene at once; the new scene starts with a one-second
// uncovering. A fade asked for while one is under way is ignored, callback included.
#include <functional>
#include <string>

#include "app/shared/OrbSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenColor.h"

namespace arbook {

class UIFader : public OrbSingleton<UIFader> {
 public:
  static constexpr PrefabAttribute prefabAttribute{};  // template "UIFader"

  std::string UILayer = "UI";
  eng::ObjectRef tweenFade;
  float defaultDuration = 1.0f;
  bool isFading = false;
  eng::Ref<ui::TweenColor> tweenFadeIn;   // tween group 100 of tweenFade
  eng::Ref<ui::TweenColor> tweenFadeOut;  // tween group 99
  std::string levelToLoad;

  static constexpr int kFadeInGroup = 100;
  static constexpr int kFadeOutGroup = 99;
  static constexpr float kFadeOutSeconds = 1.0f;

  static void FadeAndLoadLevel(const std::string& level, std::function<void()> callback = {});
  static void FadeAndLoadLevel(float duration, const std::string& level,
                               std::function<void()> callback = {});
  static void CenterOnUICamera();
  static void CenterOnUICamera(eng::Camera* camera);
  static bool IsFading();

  void Init() override;
  void LoadLevel();

  // Scene data binds these (a button that fades to a scene).
  void OnFadeAndLoadLevel(std::string level) { FadeAndLoadLevel(level); }
  void OnFadeAndLoadLevelIn(float duration, std::string level) {
    FadeAndLoadLevel(duration, level);
  }

 protected:
  void OnSingletonDestroy() override;

 private:
  void fadeAndLoad(float duration, const std::string& level, std::function<void()> callback);
  void attachTo(eng::Camera& camera, bool anchorPanel);
  void setTouchBlock(bool blocking);
  void uncover();

  eng::SubscriptionId sceneLoadedSubscription_ = 0;
};

}  // namespace arbook
