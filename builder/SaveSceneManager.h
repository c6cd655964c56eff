#pragma once
// The builder's save manager (one per scene): keeps the saveable objects of the scene, writes them
// as one JSON array into the stored setting of the save slot in use, and rebuilds a scene from such
// an array. Made from its object template when a scene has none.
//
// Loading is forgiving: a slot that is cut short, not JSON, of the wrong shape, that names a
// template or object that does not exist, or holds numbers out of range, loads every item it can
// and logs each thing it skipped. Loading never writes the slot.
#include <string>
#include <vector>

#include "app/shared/OrbSingleton.h"
#include "builder/SaveItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace arbook {

class SaveSceneManager : public OrbSingleton<SaveSceneManager> {
 public:
  static constexpr PrefabAttribute prefabAttribute{"Prefab/SaveSceneManager"};
  // Where a template object appears when a slot asks for it.
  static constexpr glm::vec3 kPrefabPosition{0.0f, 0.0f, -13.0f};

  std::string ppSaveToLoad;  // key of the stored setting that names the slot to load
  std::vector<eng::Ref<SaveItem>> itemList;
  std::string currentSaving;  // the slot in use (itself a stored-setting key)
  std::string savingText;
  std::string activityText;
  std::string currentCountry;

  void Init() override;
  void Start() override;

  void Save();
  void Load();
  void Load(const std::string& saveName);
  // An instance of the template "Prefab/" + objName, or none when there is no such template.
  eng::ObjectRef GetPrefab(const std::string& objName);

  void Register(SaveItem& item);
  void Unregister(const SaveItem& item);

 private:
  eng::Routine afterSaving();
  bool loadElement(const nlohmann::json& element, std::size_t index);

  bool initialised_ = false;
};

}  // namespace arbook
