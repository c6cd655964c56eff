#pragma once
// The main menu ("Root_Menu"): the AR camera, the instructions and the free sample as PDF files in
// the document viewer, and the app's store page. While the menu is shown the AR root's children
// are off, so the camera and the session run only in the AR scenes.
//
// The instructions are packaged per language and country; three passes look for the most
// specific file (language + country, language + "Default", "English/Default") and the first found
// becomes the address the instructions button opens.
#include <string>

#include "app/AlertButtonListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class MainMenuController : public eng::Component {
 public:
  eng::Ref<ui::TweenAlpha> fader;  // the alpha tween of the object tagged "Fader"
  std::string SceneToLoad;
  std::string CurrentCountry;
  std::string localizedInstructions;
  std::string instructionsPath;
  std::string ok;
  std::string platform;
  eng::ObjectRef DemoButtonAndroid;
  eng::ObjectRef ARCamera;
  std::string ARCameraName = "ARCamera";  // the AR root object, found by this name
  std::string importtriggers;
  std::string bookpage;

  static constexpr const char* kMenuScene = "Root_Menu";
  static constexpr const char* kStorePrefix = "market://details?id=";
  static constexpr const char* kFreeSample = "FreeSample.pdf";
  static constexpr const char* kInstructions = "Instructions.pdf";
  static constexpr float kInstructionsDelay = 0.5f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnLoadScene();
  void Go();
  void OnInstructions();
  void OnDemo();
  void OnOtherApps();
  void OnAlertButtonClicked(const std::string& buttonTitle);

  // The store page of this app: the prefix and the package identifier of the configuration
  // ("storePackageId"); "" when the identifier is not a package name.
  static std::string storeAddress();

 private:
  void setARRootChildrenActive(bool active);
  eng::Routine findInstructions();
  eng::Routine openInstructions();
  eng::Routine openFreeSample();

  AlertButtonListener alerts_;
};

// Fetches a packaged or local file, writes it under `fileName` in the persistent data folder and
// opens it in the document viewer; errors are printed.
eng::Routine copyAndOpenDocument(std::string address, std::string fileName);

}  // namespace arbook
