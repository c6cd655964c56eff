#pragma once
// The server panel's pictures in the device language: the header texture
// ("Text/<language>/Default/header", English when the language has none) and the
// "seekingfriends_<language>" sprite of the main atlas (English when the atlas lacks it).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class multilanguageServer : public eng::Component {
 public:
  static constexpr const char* kFriendsSpriteName = "friendsSprite";

  eng::Ref<ui::UITexture> headerTex;
  eng::Ref<ui::UISprite> friendsSprite;
  eng::Ref<ui::UIAtlas> mainAtlas;
  std::shared_ptr<const eng::Texture> headerTexture;
  std::string currentCountry;
  std::string friendsAsset;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
