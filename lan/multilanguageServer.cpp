/*
 * Picks the server panel's language-dependent pictures in two stages. Awake reads the stored
 * country code and loads the header for the device language; Start, which relies on that texture,
 * puts it on the panel and names the friends sprite, falling back to English for each separately.
 */
#include "lan/multilanguageServer.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

constexpr const char* kFallbackLanguage = "English";

std::string headerPath(const std::string& language) {
  return "Text/" + language + "/Default/header";
}

}  // namespace

void multilanguageServer::Awake() {
  currentCountry = eng::Settings::getString("CountryCode", "GB");
  // The default above covers a missing setting; this covers one stored as an empty string.
  if (currentCountry.empty()) currentCountry = "GB";
  headerTexture = eng::Resources::loadTexture(headerPath(eng::Device::language()));
}

void multilanguageServer::Start() {
  for (ui::UISprite* sprite : sceneObject().getComponentsInChildren<ui::UISprite>(true))
    if (sprite->sceneObject().name() == kFriendsSpriteName) {
      // The first child with this name replaces a reference set beforehand; if none matches, that
      // reference is kept.
      friendsSprite = *sprite;
      break;
    }
  if (ui::UITexture* header = headerTex.get()) {
    std::shared_ptr<const eng::Texture> shown = headerTexture;
    if (!shown) shown = eng::Resources::loadTexture(headerPath(kFallbackLanguage));
    header->setTexture(shown);
  }
  ui::UISprite* friends = friendsSprite.get();
  if (!friends) return;
  const ui::UIAtlas* atlas = mainAtlas ? mainAtlas.get() : friends->atlas.get();
  friendsAsset = "seekingfriends_" + eng::Device::language();
  // Without an atlas the name can't be checked, so English is used then too: a missing
  // "seekingfriends_French" becomes "seekingfriends_English".
  if (!atlas || !atlas->hasSprite(friendsAsset))
    friendsAsset = std::string("seekingfriends_") + kFallbackLanguage;
  friends->spriteName = friendsAsset;
}

REGISTER_COMPONENT(multilanguageServer, field("headerTex", &multilanguageServer::headerTex),
                   field("friendsSprite", &multilanguageServer::friendsSprite),
                   field("mainAtlas", &multilanguageServer::mainAtlas),
                   field("currentCountry", &multilanguageServer::currentCountry),
                   field("friendsAsset", &multilanguageServer::friendsAsset))

}  // namespace arbook
