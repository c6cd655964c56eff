#pragma once
// The settings panel of a creature scene: a gear that slides a bar of buttons in and out, the help
// overlay shown at scene start (and on the info button), home with a fade, reset, the snapshot
// button and the share page for the last snapshot.
//
// Alerts are told apart by their button titles: "ok" (and YesPressed) resumes time and, in the
// networked battle, leaves the match through "AbortMatch" 1.5 s later; "cancel" only logs; the
// share page's " yes" and " no" carry one leading space so that they differ from the others.
#include <string>

#include "app/AlertButtonListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"

namespace arbook {

class SettingsController : public eng::Component {
 public:
  eng::Ref<ui::TweenPosition> settingsBar;  // the position tween in the panel's children
  eng::Ref<ui::TweenAlpha> fader;           // tagged "Fader"
  std::string MainMenu = "Root_Menu";
  eng::Ref<eng::Camera> UICamera_;  // tagged "GUICamera"
  bool isReverse = false;
  std::string saving, activity, wait, ok, cancel, attention, dualmode, error, dismiss, yes, no,
      nophoto;
  eng::ObjectRef myImage;                              // tagged "snapshot"
  eng::Ref<ui::TweenAlpha> helpTween;                  // tagged "help"
  eng::Ref<ui::TweenPosition> helpPosition;            // tagged "helpContainer"
  eng::Ref<ui::TweenPosition> helpScreenshotPosition;  // tagged "helpContainerScreen"
  eng::ObjectRef gameController;  // the battle's game controller, in the battle scene only
  std::string currentCountry;
  std::string filename;
  eng::Ref<ui::TweenPosition> background;  // tagged "ShareBackground"

  static constexpr const char* kBattleScene = "3_Level";
  static constexpr const char* kScreenshotHelpKey = "ScreenshotHelp";
  static constexpr const char* kSavedKey = "Screenshot";
  static constexpr float kAbortDelay = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationQuit() override;

  void OnGear(int value);
  void OnHome();
  void GoHome();
  void OnReset();
  void OnInfo();
  void OnStartHelp();
  void OnCloseHelp();
  void OnCloseHelpARLoader();
  void OnStartScreenshotHelp();
  void YesPressed();
  virtual void OnAlertButtonClicked(const std::string& buttonTitle);

  // Snapshots: the capture and the share page.
  void OnSnapshot();
  void OnDisk();
  void OnCloseSharePage();
  void RemoveKey();
  void YesPicture();

 protected:
  // The share page's no-photo alert (" yes", " no"); false for any other button.
  bool OnSharePageAlert(const std::string& buttonTitle);

 private:
  eng::Routine closing();
  void abortMatch();

  AlertButtonListener alerts_;
};

}  // namespace arbook
