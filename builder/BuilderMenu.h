#pragma once
// The slot menu of the builder: one button per save slot (the base name followed by 1 to
// savingsLimit), dimmed where the slot holds no save; in building mode an empty slot gets a new
// save with one object from `prefabName`. Choosing a slot opens the building scene.
#include <functional>
#include <string>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/ui/UIGrid.h"

namespace arbook {

class BuilderMenu : public eng::Component {
 public:
  // A slot without a save is shown at this opacity.
  static constexpr float kEmptySlotAlpha = 0.3f;
  // From the robot control menu every slot opens the robot control scene.
  static constexpr const char* kRobotControlMenu = "RobotControlMenu";
  static constexpr const char* kRobotControl = "RobotControl";

  int savingsLimit = 10;
  eng::Ref<ui::UIGrid> loadGrid;
  eng::TemplateRef prefabLoadButton;
  eng::Ref<eng::ParticleSystem> flare;
  std::string ppSavingNameBase;
  std::string ppSaveToLoad;
  std::string ppIsBuilderEnabled;
  std::string levelBuilderMenu;
  std::string levelToLoad;
  bool isInBuildingMode = false;
  std::string prefabName;
  std::string savingName;
  std::string activityText;
  std::string waitText;
  std::string currentCountry;

  void Awake() override;
  void Start() override;

  void AddSaveSlot(const std::string& name, std::function<void()> callback);
  void LoadChooseGallery();
  // A new slot: one object to be made from the template saveValue.
  static void InitializeSave(const std::string& saveName, const std::string& saveValue);
  eng::Routine GoBuild();
  void LoadGallery(const std::string& galleryName);
  void OnStopFlare();
};

// Whether a slot holds a save.
bool hasSave(const std::string& slot);

}  // namespace arbook
