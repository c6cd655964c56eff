/*
 * Builds a grid of save slots and opens the one pressed. Awake works out from the active scene
 * whether this is the building menu, and that mode decides whether empty slots can be pressed and
 * whether they are filled with a starting layout. A press runs LoadChooseGallery, which records
 * the slot in the settings and starts GoBuild, which waits and then fades to the next scene.
 */
#include "builder/BuilderMenu.h"

#include "app/shared/UIFader.h"
#include "builder/SlotName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace arbook {

// An empty stored string counts as no save, and so does a slot without a name.
bool hasSave(const std::string& slot) {
  return !slot.empty() && !eng::Settings::getString(slot).empty();
}

void BuilderMenu::Awake() {
  // Has to be set before the slots are added, because AddSaveSlot reads it to enable or disable
  // empty ones.
  isInBuildingMode = eng::engine().activeSceneName() == levelBuilderMenu;
  // Slots count from 1 up to and including savingsLimit. The callbacks hold a bare this, so the
  // menu must outlive its buttons' use.
  for (int i = 1; i <= savingsLimit; ++i)
    AddSaveSlot(slotName(ppSavingNameBase, i), [this] { LoadChooseGallery(); });
  // One layout pass after the loop places all the new slots together.
  if (ui::UIGrid* grid = loadGrid.get()) grid->reposition();
  eng::Settings::setInt(ppIsBuilderEnabled, isInBuildingMode ? 1 : 0);
  currentCountry = eng::Settings::getString("CountryCode", "GB");
}

void BuilderMenu::Start() {
  activityText = eng::Settings::getString("activity");
  waitText = eng::Settings::getString("wait");
}

void BuilderMenu::AddSaveSlot(const std::string& name, std::function<void()> callback) {
  ui::UIGrid* grid = loadGrid.get();
  if (!grid || !prefabLoadButton) return;
  eng::SceneObject* slot = eng::engine().instantiate(*prefabLoadButton, &grid->transform()).get();
  if (!slot) return;
  // The object's name doubles as the settings key: LoadChooseGallery reads it back from the
  // pressed button's own object, so the prefab's button must sit on its root.
  slot->setName(name);
  if (auto* label = slot->getComponentInChildren<ui::UILabel>(true))
    label->setText(slotLabel(name));
  auto* button = slot->getComponentInChildren<ui::UIButton>(true);
  if (!button) return;
  button->onClick.add(std::move(callback));
  if (hasSave(name)) {
    button->setDefaultColor(eng::Color(1.0f));
  } else {
    // An empty slot is dimmed in either mode, but can be pressed only while building, where
    // pressing it starts a new layout.
    button->setIsEnabled(isInBuildingMode);
    button->setDefaultColor({1.0f, 1.0f, 1.0f, kEmptySlotAlpha});
  }
  button->updateColor(true);
}

void BuilderMenu::LoadChooseGallery() {
  ui::UIButton* pressed = ui::UIButton::current();
  if (!pressed) return;
  savingName = pressed->sceneObject().name();
  eng::Settings::setString(ppSaveToLoad, savingName);
  // Only an empty slot is filled with prefabName; an existing save is left as it is.
  if (isInBuildingMode && !hasSave(savingName)) InitializeSave(savingName, prefabName);
  startRoutine(GoBuild());
}

// The value is an array holding one object, such as [{"prefab":"X","isPrefab":true}] for a
// saveValue of X; the ordered type keeps the keys in that order. The text is never empty, so
// hasSave is true for the slot from then on.
void BuilderMenu::InitializeSave(const std::string& saveName, const std::string& saveValue) {
  const nlohmann::ordered_json slot = {{{"prefab", saveValue}, {"isPrefab", true}}};
  eng::Settings::setString(saveName, slot.dump());
}

eng::Routine BuilderMenu::GoBuild() {
  OnStopFlare();
  co_await eng::waitSeconds(1.5);
  if (isInBuildingMode) eng::Settings::setString(ppSaveToLoad, savingName);
  // The robot control menu leads to its own scene and ignores levelToLoad.
  const bool robotControl = eng::engine().activeSceneName() == kRobotControlMenu;
  UIFader::FadeAndLoadLevel(robotControl ? kRobotControl : levelToLoad);
}

// Stores the choice only; no scene is loaded here.
void BuilderMenu::LoadGallery(const std::string& galleryName) {
  eng::Settings::setString(ppSaveToLoad, galleryName);
}

void BuilderMenu::OnStopFlare() {
  if (eng::ParticleSystem* effect = flare.get()) effect->stop();
}

REGISTER_COMPONENT(
    BuilderMenu, field("savingsLimit", &BuilderMenu::savingsLimit),
    field("loadGrid", &BuilderMenu::loadGrid),
    field("prefabLoadButton", &BuilderMenu::prefabLoadButton), field("flare", &BuilderMenu::flare),
    field("ppSavingNameBase", &BuilderMenu::ppSavingNameBase),
    field("ppSaveToLoad", &BuilderMenu::ppSaveToLoad),
    field("ppIsBuilderEnabled", &BuilderMenu::ppIsBuilderEnabled),
    field("levelBuilderMenu", &BuilderMenu::levelBuilderMenu),
    field("levelToLoad", &BuilderMenu::levelToLoad),
    field("isInBuildingMode", &BuilderMenu::isInBuildingMode),
    field("prefabName", &BuilderMenu::prefabName), field("savingName", &BuilderMenu::savingName),
    field("activityText", &BuilderMenu::activityText), field("waitText", &BuilderMenu::waitText),
    field("currentCountry", &BuilderMenu::currentCountry),
    handler("LoadChooseGallery", &BuilderMenu::LoadChooseGallery),
    handler("GoBuild", &BuilderMenu::GoBuild), handler("LoadGallery", &BuilderMenu::LoadGallery),
    handler("OnStopFlare", &BuilderMenu::OnStopFlare));

}  // namespace arbook
