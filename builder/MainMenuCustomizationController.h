#pragma once
// The builder's own small main menu: build and walk buttons in the device's language, and scene
// changes behind the fader.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class MainMenuCustomizationController : public eng::Component {
 public:
  eng::Ref<ui::TweenAlpha> fader;
  eng::Ref<ui::UIAtlas> mainAtlas;
  eng::Ref<ui::UISprite> buildSprite;
  eng::Ref<ui::UISprite> walkSprite;
  std::string sceneName;
  std::string activityText;
  std::string currentCountry;

  void Awake() override;
  void Start() override;

  void OnLoad(const std::string& value);
  void OnLoadBack(const std::string& value);
  void OnFade();
  void OnLoadScene();
};

}  // namespace arbook
