/*
 * Points up to two reference atlases at localized replacements on waking. Awake() reads the
 * country and calls switchAtlas() for each reference that is set; the path it returns is kept to
 * show which atlas is in use.
 */
#include "app/AtlasSwitchController.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

// Tries the candidate paths in order and stops at the first atlas that loads, so their order is
// the order of preference. CurrentCountry must be set beforehand, because it helps to form the
// paths.
std::string AtlasSwitchController::switchAtlas(ui::UIAtlas& reference,
                                               const std::string& atlasName) const {
  for (const std::string& path :
       LocalizationMaster::atlasPaths(atlasName, LocalizationMaster::language(), CurrentCountry)) {
    if (!LocalizationMaster::namesAFolderPath(path)) continue;
    if (auto atlas = eng::Resources::load<ui::SpriteAtlas>(path)) {
      reference.setReplacement(std::move(atlas));
      return path;
    }
  }
  // No candidate loaded: an earlier replacement is removed, so the reference does not keep an
  // atlas of another language.
  reference.clearReplacement();
  return "";
}

void AtlasSwitchController::Awake() {
  CurrentCountry = eng::Settings::getString("CountryCode");
  // The two atlases are independent: one may find a localized version while the other finds none.
  // A missing reference leaves its path field untouched.
  if (ui::UIAtlas* reference = ReferenceAtlas.get())
    ReplacementAtlas = switchAtlas(*reference, AtlasName);
  if (ui::UIAtlas* hotSpots = HotSpotReferenceAtlas.get())
    HotSpotReplacementAtlas = switchAtlas(*hotSpots, HotSpotAtlasName);
}

REGISTER_COMPONENT(AtlasSwitchController,
                   field("ReferenceAtlas", &AtlasSwitchController::ReferenceAtlas),
                   field("HotSpotReferenceAtlas", &AtlasSwitchController::HotSpotReferenceAtlas),
                   field("AtlasName", &AtlasSwitchController::AtlasName),
                   field("HotSpotAtlasName", &AtlasSwitchController::HotSpotAtlasName),
                   field("ReplacementAtlas", &AtlasSwitchController::ReplacementAtlas),
                   field("HotSpotReplacementAtlas",
                         &AtlasSwitchController::HotSpotReplacementAtlas),
                   field("CurrentCountry", &AtlasSwitchController::CurrentCountry));

}  // namespace arbook
