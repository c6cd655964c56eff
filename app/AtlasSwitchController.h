#pragma once
// Switches the reference sprite atlases to the reader's language and country: the atlas
// `AtlasName` (and, when a hot-spot reference is set, `HotSpotAtlasName`) is looked up under
// Wayfarer_TEXT/ and becomes the reference's replacement, or the replacement is cleared.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIAtlas.h"

namespace arbook {

class AtlasSwitchController : public eng::Component {
 public:
  eng::Ref<ui::UIAtlas> ReferenceAtlas;
  eng::Ref<ui::UIAtlas> HotSpotReferenceAtlas;
  std::string AtlasName = "Wayfarer";
  std::string HotSpotAtlasName = "HotSpots";
  std::string ReplacementAtlas;         // resource path of the atlas switched to ("" for none)
  std::string HotSpotReplacementAtlas;  // the same for the hot spots
  std::string CurrentCountry;

  void Awake() override;

 private:
  // Looks the atlas up and sets it on the reference; returns the path used, "" when none.
  std::string switchAtlas(ui::UIAtlas& reference, const std::string& atlasName) const;
};

}  // namespace arbook
