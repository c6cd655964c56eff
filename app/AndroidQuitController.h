#pragma once
// The device back key in the main menu: a confirmation alert ("attention", "quitmessage", with
// "quit" and "cancel"); "quit" ends the app. Shown at most once per 0.8 s while the key is held,
// or again at once after one of its buttons was pressed.
#include <string>

#include "app/AlertButtonListener.h"
#include "app/BackKeyGuard.h"
#include "platform/engine/Component.h"

namespace arbook {

class AndroidQuitController : public eng::Component {
 public:
  bool isRunning = false;
  std::string attention;
  std::string cancel;
  std::string quit;
  std::string quitmessage;

  static constexpr float kGuardSeconds = 0.8f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnQuit();
  void OnCancel();

 private:
  AlertButtonListener alerts_;
  BackKeyGuard guard_{kGuardSeconds};
};

}  // namespace arbook
