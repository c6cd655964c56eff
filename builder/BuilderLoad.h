#pragma once
// The builder's start screen for one slot (the one named by ppSaveToLoad): start afresh from a base
// layout (the pressed button's tag names its template) or, when the slot holds a save, open it.
#include <string>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIButton.h"

namespace arbook {

class BuilderLoad : public eng::Component {
 public:
  std::string defaultLayoutName;
  eng::Ref<ui::UIButton> loadFromSave;
  std::string ppSaveToLoad;
  std::string levelToLoad;
  std::string savingName;
  eng::Ref<eng::ParticleSystem> flare;
  std::string activityText;
  std::string waitText;
  std::string currentCountry;

  void Awake() override;
  void Start() override;

  void ChooseBaseGallery();
  void Load();
  static void InitializeSave(const std::string& saveName, const std::string& saveValue);
  eng::Routine GoBuild();
  void LoadGallery(const std::string& galleryName);
  void OnStopFlare();
};

}  // namespace arbook
