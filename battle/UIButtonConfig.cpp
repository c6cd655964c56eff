/*
 * Drives a button that raises its event either once per click or repeatedly while held, then
 * blocks it for a cool-down. Clicks and releases start the cool-down, and Update counts it out and
 * enables the button again. Every enabling here goes through setIsEnabled, so canBeActive can veto
 * it, even at the end of a cool-down.
 */
#include "battle/UIButtonConfig.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

namespace {
UIButtonConfig* currentConfig = nullptr;

// Points the current-button slot at a button for the length of one raise.
class CurrentSlot {
 public:
  // Keeps the former button so that a raise nested inside another one's handler gives the slot
  // back to the outer button.
  explicit CurrentSlot(UIButtonConfig* button) : previous_(currentConfig) {
    currentConfig = button;
  }
  ~CurrentSlot() { currentConfig = previous_; }
  CurrentSlot(const CurrentSlot&) = delete;
  CurrentSlot& operator=(const CurrentSlot&) = delete;

 private:
  UIButtonConfig* previous_;
};
}  // namespace

UIButtonConfig* UIButtonConfig::current() {
  return currentConfig;
}

void UIButtonConfig::setIsEnabled(bool enabled) {
  UIButton::setIsEnabled(canBeActive && enabled);
}

void UIButtonConfig::OnClick() {
  // A disabled button (cool-down, forced off) makes no command.
  if (trigger != Trigger::OnClick || !isEnabled()) return;
  UIButton::OnClick();
  {
    CurrentSlot slot(this);
    onClickButton.raise();
  }
  // Starts after the raise, so handlers still run with the button enabled.
  if (timeDelay > 0) startCoolDown();
}

void UIButtonConfig::OnPress(bool press) {
  // Only changes of state pass: a second press while held, or a release after OnDragOut has ended
  // the hold, does nothing.
  if (!isPressing && press)
    Press(true);
  else if (isPressing && !press)
    Press(false);
}

void UIButtonConfig::OnDragOut() {
  UIButton::OnDragOut();
  if (isPressing) Press(false);
}

void UIButtonConfig::Press(bool press) {
  if (trigger != Trigger::OnPress) return;
  // Only presses need an enabled button. A release still passes, so a button disabled while held
  // can end its hold.
  if (press && !isEnabled()) return;
  UIButton::OnPress(press);
  isPressing = press;
  tPress = 0;
  raisePress(press);
  if (!press && timeDelay > 0) startCoolDown();
}

void UIButtonConfig::Update() {
  const float dt = eng::Time::deltaTime();
  if (isPressing && trigger == Trigger::OnPress) {
    tPress += dt;
    // With timeWindow 0.2 the limit is 0.1 s: frames of 0.04 s reach 0.12 on the third, which
    // raises once and drops the extra 0.02.
    if (tPress >= timeWindow * 0.5f) {
      raisePress(true);
      tPress = 0;
    }
  } else if (isWaiting) {
    tWait += dt;
    if (tWait >= timeDelay) {
      isWaiting = false;
      setIsEnabled(true);
      tWait = 0;
    }
  }
}

void UIButtonConfig::ForceButton(bool active) {
  // Set first, because setIsEnabled reads it. Forcing on also cuts a running cool-down short.
  canBeActive = active;
  if (active) {
    if (!isEnabled()) {
      setIsEnabled(true);
      isWaiting = false;
      tWait = 0;
      setState(ui::ButtonState::Hover, true);
    }
  } else {
    setIsEnabled(false);
    isWaiting = false;
    tWait = 0;
  }
}

void UIButtonConfig::SetButton(bool active) {
  // During a cool-down only the permission is stored; Update applies it when the wait ends, so
  // false keeps the button disabled then.
  if (isWaiting)
    canBeActive = active;
  else
    ForceButton(active);
}

void UIButtonConfig::startCoolDown() {
  isWaiting = true;
  setIsEnabled(false);
  tWait = 0;
}

void UIButtonConfig::raisePress(bool press) {
  CurrentSlot slot(this);
  onPress.raise(press);
}

REGISTER_COMPONENT_DERIVED(UIButtonConfig, UIButton,
                           field("buttonName", &UIButtonConfig::buttonName),
                           field("timeWindow", &UIButtonConfig::timeWindow),
                           field("timeDelay", &UIButtonConfig::timeDelay),
                           field("trigger", &UIButtonConfig::trigger),
                           field("canBeActive", &UIButtonConfig::canBeActive),
                           handler("ForceButton", &UIButtonConfig::ForceButton),
                           handler("SetButton", &UIButtonConfig::SetButton))

}  // namespace arbook
