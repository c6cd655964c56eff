#pragma once
// The AR scenes' menu: its buttons switch to the feature scenes after a fade, and its four button
// sprites are the device language's when the atlas has them, the English ones otherwise.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class ARMenuController : public eng::Component {
 public:
  eng::Ref<ui::TweenAlpha> fader;  // the alpha tween of the object tagged "fader"
  eng::Ref<ui::UIAtlas> mainAtlas;
  eng::Ref<ui::UISprite> howToSprite;
  eng::Ref<ui::UISprite> lifesizeSprite;
  eng::Ref<ui::UISprite> dualuserSprite;
  eng::Ref<ui::UISprite> customizeSprite;
  std::string sceneName;
  std::string waitText;
  std::string activityText;

  static constexpr const char* kBattleLoader = "BattleLoader";

  void Awake() override;
  void Start() override;

  void OnLoad(const std::string& value);
  void OnLoadBack(const std::string& value);
  void OnFade();
  void OnLoadScene();

 private:
  void localize(ui::UISprite* sprite, const std::string& prefix) const;
};

}  // namespace arbook
