#pragma once
// The on-screen battle controls: a joystick for the two axes and named buttons whose clicks and
// presses go into the command history. Only the last command answers GetButton, so a later
// command of another button hides an earlier one. playerSuffix is appended to every name asked for,
// so a second local player's buttons can carry their own names ("Attack2").
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/AbstractInputController.h"
#include "battle/UIButtonConfig.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UICallbackList.h"
#include "platform/ui/UIJoystick.h"

namespace arbook {

class InputController : public AbstractInputController {
 public:
  eng::ObjectRef targetTransform;
  eng::Ref<ui::UIJoystick> joystick;
  std::vector<eng::Ref<UIButtonConfig>> buttons;
  std::string playerSuffix;

  void Awake() override;
  void OnDestroy() override;
  void OnClick() override;
  void OnPress(bool isPressed) override;
  bool GetButton(const std::string& buttonName) override;
  float GetAxis(const std::string& axis) const override;
  bool SetButton(const std::string& buttonName, bool enable, bool force) override;
  bool SetActiveButton(const std::string& playerBtnName, bool showButton) override;
  // A callback on the named button's own click list (its id in *added); false without that button.
  bool SubscribeButtonClickCallback(const std::string& buttonName, std::function<void()> callback,
                                    ui::CallbackId* added = nullptr);
  bool UnSubscribeButtonClickCallback(const std::string& buttonName, ui::CallbackId callback);

  UIButtonConfig* findButton(const std::string& buttonName) const;

 private:
  void append(const UIButtonConfig& button);
  struct Subscription {
    eng::Ref<UIButtonConfig> button;
    eng::SubscriptionId click = 0;
    eng::SubscriptionId press = 0;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace arbook
