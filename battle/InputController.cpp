/*
 * Records on-screen button input as commands and answers button and axis queries from it. Awake
 * subscribes to the configured buttons by their trigger; the callbacks do not say which button
 * fired, so OnClick and OnPress ask UIButtonConfig::current(). Queries append playerSuffix to the
 * name, while commands store the button's own name, so the configured names must already contain
 * the suffix for the two to match.
 */
#include "battle/InputController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void InputController::Awake() {
  AbstractInputController::Awake();
  for (const eng::Ref<UIButtonConfig>& ref : buttons) {
    UIButtonConfig* button = ref.get();
    if (!button) continue;
    Subscription s{ref};
    // A button gets one of the two subscriptions. The other id stays 0, which OnDestroy reads as
    // nothing to remove.
    if (button->trigger == UIButtonConfig::Trigger::OnClick)
      s.click = button->onClickButton.add([this] { OnClick(); });
    else
      s.press = button->onPress.add([this](bool pressed) { OnPress(pressed); });
    subscriptions_.push_back(s);
  }
}

// The callbacks capture this, so they have to come off buttons that outlive the controller. A
// button that is already gone yields null and is skipped.
void InputController::OnDestroy() {
  for (const Subscription& s : subscriptions_) {
    if (UIButtonConfig* button = s.button.get()) {
      if (s.click) button->onClickButton.remove(s.click);
      if (s.press) button->onPress.remove(s.press);
    }
  }
  subscriptions_.clear();
}

void InputController::append(const UIButtonConfig& button) {
  appendCommand(button.buttonName, button.timeWindow,
                button.trigger == UIButtonConfig::Trigger::OnPress);
}

void InputController::OnClick() {
  if (const UIButtonConfig* button = UIButtonConfig::current()) append(*button);
}

void InputController::OnPress(bool isPressed) {
  if (!isPressed) return;
  const UIButtonConfig* button = UIButtonConfig::current();
  if (!button) return;
  const float now = eng::Time::time();
  // A repeat of the last command's button inside its window renews that entry instead of adding
  // one. With a window of 0.5, a press at 10.0 repeated at 10.4 stays open until 10.9. A different
  // button or an expired window appends a new command.
  if (!history.empty()) {
    InputCommand& last = history.back();
    if (last.buttonName == button->buttonName && now <= last.timestamp + last.timeWindow) {
      last.timestamp = now;
      last.active = true;
      return;
    }
  }
  append(*button);
}

bool InputController::GetButton(const std::string& buttonName) {
  return answerLastCommand(buttonName + playerSuffix);
}

// The axis is found by substring, so a suffixed name such as "Horizontal2" still maps to the
// stick. An unknown axis or a missing joystick reads 0.
float InputController::GetAxis(const std::string& axis) const {
  const ui::UIJoystick* stick = joystick.get();
  if (!stick) return 0;
  const std::string name = axis + playerSuffix;
  if (name.find("Horizontal") != std::string::npos) return stick->x();
  if (name.find("Vertical") != std::string::npos) return stick->y();
  return 0;
}

UIButtonConfig* InputController::findButton(const std::string& buttonName) const {
  for (const eng::Ref<UIButtonConfig>& ref : buttons)
    if (UIButtonConfig* button = ref.get(); button && button->buttonName == buttonName)
      return button;
  return nullptr;
}

bool InputController::SetButton(const std::string& buttonName, bool enable, bool force) {
  UIButtonConfig* button = findButton(buttonName + playerSuffix);
  if (!button) return false;
  // A button already in the wanted state counts as success and is left alone, even with force.
  if (button->isEnabled() == enable) return true;
  if (force)
    button->ForceButton(enable);
  else
    button->SetButton(enable);
  return true;
}

bool InputController::SetActiveButton(const std::string& playerBtnName, bool showButton) {
  UIButtonConfig* button = findButton(playerBtnName + playerSuffix);
  if (!button) return false;
  button->sceneObject().setActive(showButton);
  return true;
}

bool InputController::SubscribeButtonClickCallback(const std::string& buttonName,
                                                   std::function<void()> callback,
                                                   ui::CallbackId* added) {
  UIButtonConfig* button = findButton(buttonName + playerSuffix);
  if (!button) return false;
  // Unsubscribing takes this id, so a caller that passes null for added has nothing to remove the
  // callback with.
  ui::CallbackId id = button->onClick.add(std::move(callback));
  if (added) *added = id;
  return true;
}

bool InputController::UnSubscribeButtonClickCallback(const std::string& buttonName,
                                                     ui::CallbackId callback) {
  UIButtonConfig* button = findButton(buttonName + playerSuffix);
  if (!button) return false;
  button->onClick.remove(callback);
  return true;
}

REGISTER_COMPONENT_DERIVED(InputController, AbstractInputController,
                           field("targetTransform", &InputController::targetTransform),
                           field("joystick", &InputController::joystick),
                           field("buttons", &InputController::buttons),
                           field("playerSuffix", &InputController::playerSuffix))

}  // namespace arbook
