/*
 * Moves the scene's saveable objects to and from stored settings. One setting holds the name of a
 * slot, and that name is in turn the key of the setting holding the slot's JSON text. Init
 * collects the items and loads the slot once; loading passes each recovered element to the
 * SaveItem it names, and Save turns the registered items back into one array.
 */
#include "builder/SaveSceneManager.h"

#include <algorithm>

#include "builder/SaveSlotReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Template.h"

namespace arbook {

void SaveSceneManager::Init() {
  // A second run would load the slot again and create another instance for each template element
  // in it.
  if (initialised_) return;
  initialised_ = true;
  // Saveable objects woken before the manager (a scene that lists them first) join too.
  for (SaveItem* item : eng::findObjectsOfType<SaveItem>()) Register(*item);
  currentSaving = eng::Settings::getString(ppSaveToLoad);
  Load(currentSaving);
}

void SaveSceneManager::Start() {
  savingText = eng::Settings::getString("saving");
  activityText = eng::Settings::getString("activity");
}

void SaveSceneManager::Register(SaveItem& item) {
  // An item may arrive twice, from the search in Init and from its own registration, so a known
  // reference is not added again; a duplicate would be written twice by Save.
  const eng::Ref<SaveItem> ref(&item);
  if (std::find(itemList.begin(), itemList.end(), ref) == itemList.end()) itemList.push_back(ref);
}

void SaveSceneManager::Unregister(const SaveItem& item) {
  // References whose object is already gone are dropped in the same pass.
  std::erase_if(itemList, [&](const eng::Ref<SaveItem>& r) { return r.get() == &item || !r; });
}

void SaveSceneManager::Load() {
  Load(eng::Settings::getString(ppSaveToLoad));
}

void SaveSceneManager::Load(const std::string& saveName) {
  // Loading by name leaves currentSaving as it is, so Save still writes to the slot held there.
  const std::string text = saveName.empty() ? std::string() : eng::Settings::getString(saveName);
  if (text.empty()) {
    eng::Log::info("the save is empty, load the default layout!");
    return;
  }
  SaveSlotContents slot = readSaveSlot(text);
  for (const std::string& line : slot.skipped)
    eng::Log::warning("Loading " + saveName + ": " + line);
  eng::Log::info(nlohmann::json(slot.elements).dump());
  for (std::size_t i = 0; i < slot.elements.size(); ++i) loadElement(slot.elements[i], i);
}

// One saved item: the object it names gets it. An item whose template or object cannot be found
// is logged and skipped; the items after it still load.
bool SaveSceneManager::loadElement(const nlohmann::json& element, std::size_t index) {
  const std::string where = "item " + std::to_string(index + 1);
  eng::SceneObject* target = nullptr;
  auto isPrefab = element.find("isPrefab");
  // Only a true boolean takes the template path. A missing flag, false or a value of another type
  // falls through to the search by name.
  if (isPrefab != element.end() && isPrefab->is_boolean() && isPrefab->get<bool>()) {
    auto prefab = element.find("prefab");
    const std::string name =
        prefab != element.end() && prefab->is_string() ? prefab->get<std::string>() : "";
    // This creates a new object in the scene, whereas the other branch reuses one that is already
    // there.
    target = name.empty() ? nullptr : GetPrefab(name).get();
    if (!target) {
      eng::Log::error("Loading Error! no prefab found!");
      eng::Log::warning("Loading: " + where + " skipped (template \"" + name + "\")");
      return false;
    }
  } else {
    auto nameField = element.find("name");
    const std::string name =
        nameField != element.end() && nameField->is_string() ? nameField->get<std::string>() : "";
    target = name.empty() ? nullptr : eng::find(name).get();
    if (!target) {
      eng::Log::error("Loading Error! no object named " + name + " in scene found!");
      eng::Log::warning("Loading: " + where + " skipped");
      return false;
    }
  }
  SaveItem* item = target->getComponent<SaveItem>();
  if (!item) {
    eng::Log::warning("Loading: " + where + " skipped, " + target->name() +
                      " is not a saveable object");
    return false;
  }
  // Cleared before reading so that the lines logged below concern this element alone.
  item->skipped_.clear();
  item->FromJSON(element);
  for (const std::string& line : item->skipped_)
    eng::Log::warning("Loading " + target->name() + ": " + line);
  return true;
}

eng::ObjectRef SaveSceneManager::GetPrefab(const std::string& objName) {
  std::shared_ptr<const eng::Template> source =
      eng::Resources::load<eng::Template>("Prefab/" + objName);
  if (!source) return {};
  // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
  return eng::engine().instantiate(*source, kPrefabPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SaveSceneManager::Save() {
  // An empty name would give the text no usable key, so saving stops before anything is stored.
  if (currentSaving.empty()) {
    eng::Log::error("Saving Error! no save slot chosen, nothing was saved");
    return;
  }
  // Elements follow the order of itemList, and expired references are passed over. With no items
  // left the text is "[]", which replaces the old content and later loads as a slot without
  // elements.
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const eng::Ref<SaveItem>& item : itemList)
    if (SaveItem* saveable = item.get()) all.push_back(saveable->ToJSON());
  const std::string text = all.dump();
  eng::Log::info(text);
  eng::Settings::setString(currentSaving, text);
  startRoutine(afterSaving());
}

// The pause after saving, during which the saving text shows.
eng::Routine SaveSceneManager::afterSaving() {
  co_await eng::waitSeconds(1.5f);
}

// Load has two overloads, so each cast picks the one its handler needs: "Load" reads the slot name
// from the settings, "LoadSlot" receives it as an argument.
REGISTER_COMPONENT(
    SaveSceneManager, field("IsPersistent", &SaveSceneManager::IsPersistent),
    field("ppSaveToLoad", &SaveSceneManager::ppSaveToLoad),
    field("itemList", &SaveSceneManager::itemList),
    field("currentSaving", &SaveSceneManager::currentSaving),
    field("savingText", &SaveSceneManager::savingText),
    field("activityText", &SaveSceneManager::activityText),
    field("currentCountry", &SaveSceneManager::currentCountry),
    handler("Save", &SaveSceneManager::Save),
    handler("Load", static_cast<void (SaveSceneManager::*)()>(&SaveSceneManager::Load)),
    handler("LoadSlot",
            static_cast<void (SaveSceneManager::*)(const std::string&)>(&SaveSceneManager::Load)));

}  // namespace arbook
