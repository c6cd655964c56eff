/*
 * Gives the reference font a localized replacement on waking: the candidate paths are tried in
 * order, and the first font that loads is used.
 */
#include "app/AtlasFontSwitchController.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void AtlasFontSwitchController::Awake() {
  CurrentCountry = eng::Settings::getString("CountryCode");
  ui::UIFont* reference = ReferenceAtlas.get();
  // Without a reference font nothing is looked up, and ReplacementAtlas keeps its value.
  if (!reference) return;
  // Cleared first, so the field stays empty when no candidate loads.
  ReplacementAtlas.clear();
  for (const std::string& path :
       LocalizationMaster::fontPaths(AtlasName, LocalizationMaster::language(), CurrentCountry)) {
    // Candidates that do not name a folder path are passed over without a load attempt.
    if (!LocalizationMaster::namesAFolderPath(path)) continue;
    if (auto font = eng::Resources::load<ui::BitmapFont>(path)) {
      reference->setReplacement(std::move(font));
      ReplacementAtlas = path;
      return;
    }
  }
  // Reached only when no candidate loaded; it removes an earlier replacement, so the reference
  // falls back to its own font.
  reference->clearReplacement();
}

REGISTER_COMPONENT(AtlasFontSwitchController,
                   field("ReferenceAtlas", &AtlasFontSwitchController::ReferenceAtlas),
                   field("ReplacementAtlas", &AtlasFontSwitchController::ReplacementAtlas),
                   field("AtlasName", &AtlasFontSwitchController::AtlasName),
                   field("CurrentCountry", &AtlasFontSwitchController::CurrentCountry));

}  // namespace arbook
