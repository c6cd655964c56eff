/*
 * Takes the player from a slot's start screen to the scene named by levelToLoad. Awake reads the
 * slot's name from the settings; a button press then either fills that slot from a template and
 * goes on through GoBuild, or stores another choice and leaves at once. The choice travels to the
 * next scene in the setting ppSaveToLoad, so it has to be written before the fade begins.
 */
#include "builder/BuilderLoad.h"

#include "app/shared/UIFader.h"
#include "builder/BuilderMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void BuilderLoad::Awake() {
  savingName = eng::Settings::getString(ppSaveToLoad);
  // The load button can be pressed only if the slot already holds something.
  if (ui::UIButton* button = loadFromSave.get()) button->setIsEnabled(hasSave(savingName));
  currentCountry = eng::Settings::getString("CountryCode", "GB");
}

void BuilderLoad::Start() {
  activityText = eng::Settings::getString("activity");
  waitText = eng::Settings::getString("wait");
}

// Replaces whatever the slot held with a fresh entry for the template named by the button's tag.
// Without a pressed button or a slot name it does nothing.
void BuilderLoad::ChooseBaseGallery() {
  ui::UIButton* pressed = ui::UIButton::current();
  if (!pressed || savingName.empty()) return;
  InitializeSave(savingName, pressed->sceneObject().tag());
  startRoutine(GoBuild());
}

// Here the tag is itself the value stored as the choice; savingName is left alone.
void BuilderLoad::Load() {
  ui::UIButton* pressed = ui::UIButton::current();
  if (!pressed) return;
  eng::Settings::setString(ppSaveToLoad, pressed->sceneObject().tag());
  UIFader::FadeAndLoadLevel(levelToLoad);
}

void BuilderLoad::InitializeSave(const std::string& saveName, const std::string& saveValue) {
  BuilderMenu::InitializeSave(saveName, saveValue);
}

eng::Routine BuilderLoad::GoBuild() {
  OnStopFlare();
  co_await eng::waitSeconds(1.5);
  // Written after the wait, so the slot read in Awake wins over a choice stored during those 1.5
  // seconds.
  eng::Settings::setString(ppSaveToLoad, savingName);
  UIFader::FadeAndLoadLevel(levelToLoad);
}

void BuilderLoad::LoadGallery(const std::string& galleryName) {
  eng::Settings::setString(ppSaveToLoad, galleryName);
  UIFader::FadeAndLoadLevel(levelToLoad);
}

void BuilderLoad::OnStopFlare() {
  if (eng::ParticleSystem* effect = flare.get()) effect->stop();
}

// The strings are separate from the C++ names: renaming a member does not change the name it is
// registered under.
REGISTER_COMPONENT(BuilderLoad, field("defaultLayoutName", &BuilderLoad::defaultLayoutName),
                   field("loadFromSave", &BuilderLoad::loadFromSave),
                   field("ppSaveToLoad", &BuilderLoad::ppSaveToLoad),
                   field("levelToLoad", &BuilderLoad::levelToLoad),
                   field("savingName", &BuilderLoad::savingName),
                   field("flare", &BuilderLoad::flare),
                   field("activityText", &BuilderLoad::activityText),
                   field("waitText", &BuilderLoad::waitText),
                   field("currentCountry", &BuilderLoad::currentCountry),
                   handler("ChooseBaseGallery", &BuilderLoad::ChooseBaseGallery),
                   handler("Load", &BuilderLoad::Load), handler("GoBuild", &BuilderLoad::GoBuild),
                   handler("LoadGallery", &BuilderLoad::LoadGallery),
                   handler("OnStopFlare", &BuilderLoad::OnStopFlare));

}  // namespace arbook
