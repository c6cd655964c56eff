#pragma once
// The customisation panel of the building scene: opens the option panels (eyes, mane, tail, mark,
// paint) for the selected part, applies the variant and colour buttons to it, switches horn and
// wings, toggles the 2D and 3D cameras and leaves for the main menu. Outside building mode the
// objects of the scene can only be looked at: their save and gesture components are switched off.
#include <string>

#include "app/shared/OrbSingleton.h"
#include "builder/E_ObjectType.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class SelectItem;
class SaveItem;

class GUIControllerCustomize : public OrbSingleton<GUIControllerCustomize> {
 public:
  // Where the panel's model stands on the pivot while it is customised.
  static constexpr glm::vec3 kModelOnPivot{0.0f, -0.27f, 0.0f};

  std::string mainMenuLevel;
  std::string ppSaveToLoad;
  std::string ppIsBuilderEnabled;
  eng::Ref<ui::UILabel> savingName;
  eng::Ref<ui::Tween> eyesContainer;
  eng::Ref<ui::Tween> maneContainer;
  eng::Ref<ui::Tween> tailContainer;
  eng::Ref<ui::Tween> markContainer;
  eng::Ref<ui::Tween> paintContainer;
  eng::ObjectRef pivot;
  eng::ObjectRef cam2D;
  eng::ObjectRef cam3D;
  eng::Ref<SelectItem> selectedObject;
  bool isBuilderEnabled = false;
  std::string currentPath;
  std::string basePath;
  std::string currentRobot;
  bool wingsPresent = false;
  bool hornPresent = false;
  eng::ObjectRef wingsImage;
  eng::ObjectRef noWingsImage;
  eng::ObjectRef hornImage;
  eng::ObjectRef noHornImage;

  // The panel of the loaded scene, if it has one (never makes one).
  static GUIControllerCustomize* inScene();

  void Start() override;

  void TweenForward(SelectItem* selectedObj);
  void TweenReverse(E_ObjectType objType);
  // Plays the tween the other way, only when it last ran in `lastDirection`.
  static void Play(ui::Tween* tween, ui::Direction lastDirection);
  void WingsButtonClick();
  void HornButtonClick();
  void SetWingsButton(bool areThereWings);
  void SetHornButton(bool isThereHorn);
  void ChangeComponent();
  void SelectedColor();
  void BackToMain();
  void SwitchCamera();

 private:
  void prepareBuilding(SaveItem& item);
  void freezeScene();
  void open(const eng::Ref<ui::Tween>& panel);
  void close(const eng::Ref<ui::Tween>& panel);
  void setPartButton(bool present, const eng::ObjectRef& image, const eng::ObjectRef& noImage);
};

}  // namespace arbook
