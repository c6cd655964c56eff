#pragma once
// The device back key in the AR and creature scenes: a confirmation alert ("attention", with
// "ok" and "cancel"); "ok" fades out and opens the main menu. The alert is shown at most once per
// 0.4 s while the key is held, or again at once after one of its buttons was pressed. (On a
// desktop the Escape key is the back key.)
#include <string>

#include "app/AlertButtonListener.h"
#include "app/BackKeyGuard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class AndroidBackButtonController : public eng::Component {
 public:
  eng::ObjectRef fader;  // the object tagged "Fader"
  bool isRunning = false;
  std::string attention;
  std::string attentionmessage;
  std::string ok;
  std::string cancel;
  std::string wait;

  static constexpr float kGuardSeconds = 0.4f;
  static constexpr const char* kMenuScene = "Root_Menu";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnOK();
  void OnCancel();
  void OnFade();
  void OnLoadScene();

 private:
  void onAlertButton(const std::string& title);

  AlertButtonListener alerts_;
  BackKeyGuard guard_{kGuardSeconds};
};

}  // namespace arbook
