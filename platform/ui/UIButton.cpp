/*
 * Shows a button's state through a widget's colour and sprite, and runs a click list. Camera
 * messages and setIsEnabled lead to setState, which swaps the sprite at once and either sets the
 * colour or joins the UI system for a fade. uiUpdate then moves the colour along and leaves when
 * the time is up. Awake fills in the default colour and sprite that the looks start from.
 */
#include "platform/ui/UIButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

namespace {
UIButton* currentButton = nullptr;
const eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Unscaled time keeps fades at normal speed when game time is slowed or paused.
double realTime() {
  return eng::engine().timeState().unscaledTime;
}
}  // namespace

UIButton* UIButton::current() {
  return currentButton;
}

bool UIButton::isEnabled() const {
  return enabledState && enabled();
}

void UIButton::setIsEnabled(bool enabled) {
  if (enabledState == enabled) return;
  enabledState = enabled;
  setState(enabled ? ButtonState::Normal : ButtonState::Disabled, false);
}

eng::SceneObject* UIButton::target() const {
  eng::SceneObject* t = tweenTarget.get();
  return t ? t : &sceneObject();
}

UIWidget* UIButton::targetWidget() const {
  return target()->getComponent<UIWidget>();
}

eng::Color UIButton::colorOf(ButtonState s) const {
  switch (s) {
    case ButtonState::Hover:
      return hover;
    case ButtonState::Pressed:
      return pressed;
    case ButtonState::Disabled:
      return disabledColor;
    case ButtonState::Normal:
      break;
  }
  return defaultColor;
}

std::string UIButton::spriteOf(ButtonState s) const {
  const std::string* name = &normalSprite;
  if (s == ButtonState::Hover) name = &hoverSprite;
  if (s == ButtonState::Pressed) name = &pressedSprite;
  if (s == ButtonState::Disabled) name = &disabledSprite;
  // A state without its own sprite uses the normal one; if that is empty too, setState leaves the
  // sprite alone.
  return name->empty() ? normalSprite : *name;
}

void UIButton::setState(ButtonState s, bool immediate) {
  state_ = s;
  if (auto* sprite = target()->getComponent<UISprite>()) {
    std::string name = spriteOf(s);
    if (!name.empty()) sprite->spriteName = name;
  }
  UIWidget* w = targetWidget();
  if (!w) return;
  fadeTo_ = colorOf(s);
  UISystem* ui = UISystem::current();
  // A fade needs the UI system to call uiUpdate, so without one, or on an inactive button, the
  // colour is set at once.
  if (immediate || duration <= 0 || !ui || !isActiveAndEnabled()) {
    w->color = fadeTo_;
    if (ui) ui->leave(*this);
    return;
  }
  // Starting from the colour now shown lets an interrupted fade change direction without a jump.
  fadeFrom_ = w->color;
  fadeStart_ = realTime();
  ui->join(UIPhase::Tweens, *this);
}

void UIButton::setDefaultColor(eng::Color color) {
  defaultColor = color;
  updateColor(false);
}

void UIButton::updateColor(bool immediate) {
  setState(state_, immediate);
}

void UIButton::uiUpdate() {
  UIWidget* w = targetWidget();
  float t = duration > 0 ? static_cast<float>((realTime() - fadeStart_) / duration) : 1.0f;
  if (!w || t >= 1) {
    if (w) w->color = fadeTo_;
    if (UISystem* ui = UISystem::current()) ui->leave(*this);
    return;
  }
  // With a duration of 0.2, 0.05 seconds in gives t = 0.25: red going from 255 to 183 stands at
  // 237.
  w->color = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
}

void UIButton::Awake() {
  awake_ = true;
  // White stands for "not set", so a white default is replaced by the widget's colour even if it
  // was chosen on purpose.
  if (UIWidget* w = targetWidget())
    if (defaultColor == kWhite) defaultColor = w->color;
  if (normalSprite.empty())
    if (auto* sprite = target()->getComponent<UISprite>()) normalSprite = sprite->spriteName;
}

void UIButton::OnEnable() {
  // Before Awake the default may still be the white placeholder, and showing it would lose the
  // widget's own colour. An override of Awake must call this class's version, or awake_ stays
  // false.
  if (!awake_) return;
  if (!isEnabled())
    setState(ButtonState::Disabled, true);
  else
    setState(UICamera::hoveredObject() == object() ? ButtonState::Hover : ButtonState::Normal,
             true);
}

void UIButton::OnDisable() {
  // Looks go back to normal at once (a disabled component shows no state of its own).
  if (UIWidget* w = targetWidget()) w->color = enabledState ? defaultColor : disabledColor;
  state_ = enabledState ? ButtonState::Normal : ButtonState::Disabled;
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void UIButton::OnHover(bool isOver) {
  // Hover messages leave a pressed look alone; the release in OnPress settles what comes next.
  if (!isEnabled() || state_ == ButtonState::Pressed) return;
  setState(isOver ? ButtonState::Hover : ButtonState::Normal, false);
}

void UIButton::OnPress(bool isPressed) {
  if (!isEnabled()) return;
  if (isPressed) {
    setState(ButtonState::Pressed, false);
    return;
  }
  const UITouch* touch = UICamera::currentTouch();
  bool over = touch && touch->current == object();
  // A mouse still over the button hovers after release; a lifted finger does not, so touch goes to
  // normal.
  setState(over && touch->isMouse ? ButtonState::Hover : ButtonState::Normal, false);
}

void UIButton::OnDragOver() {
  if (!isEnabled()) return;
  const UITouch* touch = UICamera::currentTouch();
  // Without dragHighlight the drag counts only if it began on this button.
  if (dragHighlight || (touch && touch->pressed == object())) setState(ButtonState::Pressed, false);
}

void UIButton::OnDragOut() {
  if (!isEnabled()) return;
  const UITouch* touch = UICamera::currentTouch();
  if (dragHighlight || (touch && touch->pressed == object())) setState(ButtonState::Normal, false);
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  runClickList();
}

void UIButton::runClickList() {
  // Saved and put back because a click callback may run another button's list; the outer button is
  // then current again.
  UIButton* previous = currentButton;
  currentButton = this;
  onClick.executeWithObject(object());
  currentButton = previous;
}

// The isEnabled field writes enabledState directly, without setState; OnEnable reads it to choose
// the look.
REGISTER_COMPONENT(
    UIButton, field("tweenTarget", &UIButton::tweenTarget),
    field("defaultColor", &UIButton::defaultColor), field("hover", &UIButton::hover),
    field("pressed", &UIButton::pressed), field("disabledColor", &UIButton::disabledColor),
    field("duration", &UIButton::duration), field("dragHighlight", &UIButton::dragHighlight),
    field("normalSprite", &UIButton::normalSprite), field("hoverSprite", &UIButton::hoverSprite),
    field("pressedSprite", &UIButton::pressedSprite),
    field("disabledSprite", &UIButton::disabledSprite), field("onClick", &UIButton::onClick),
    field("isEnabled", &UIButton::enabledState), handler("OnHover", &UIButton::OnHover),
    handler("OnPress", &UIButton::OnPress), handler("OnClick", &UIButton::OnClick),
    handler("OnDragOver", &UIButton::OnDragOver), handler("OnDragOut", &UIButton::OnDragOut))

}  // namespace arbook::ui
