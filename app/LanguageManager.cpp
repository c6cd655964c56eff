/*
 * Runs once per start of its scene: Awake reads the country, then Start resolves each listed word,
 * stores it and leaves for the next scene.
 */
#include "app/LanguageManager.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void LanguageManager::Awake() {
  // Replaces whatever country the scene data held.
  currentCountry =
      eng::Settings::hasKey("CountryCode") ? eng::Settings::getString("CountryCode") : "Default";
}

void LanguageManager::Start() {
  const std::string language = LocalizationMaster::language();
  for (const LanguageWord& entry : MyList) {
    // An empty entry would become an empty settings key; it is a slip in the scene data.
    if (entry.word.empty()) {
      eng::Log::warning("LanguageManager: empty word in the list skipped");
      continue;
    }
    const std::string text = LocalizationMaster::textFor(entry.word, language, currentCountry);
    // The word itself is the settings key, so a listed word must not equal a key used for
    // something else, such as "CountryCode".
    eng::Settings::setString(entry.word, text);
    eng::Log::info(text);
  }
  // Loading comes after the loop, so the next scene finds the words stored.
  eng::engine().loadScene(sceneToLoad);
}

REGISTER_COMPONENT(LanguageManager, field("MyList", &LanguageManager::MyList),
                   field("currentCountry", &LanguageManager::currentCountry),
                   field("sceneToLoad", &LanguageManager::sceneToLoad));

}  // namespace arbook
