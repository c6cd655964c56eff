#pragma once
// A button: looks (colour and optional sprite of its target widget) for the normal, hover,
// pressed and disabled states, an enabled state, and a click list.
//
//   - Enabled state: a disabled button (setIsEnabled(false), or its component disabled) ignores
//     touches and shows `disabledColor`; enabling it again shows `defaultColor`.
//   - Looks: the target widget (`tweenTarget`, or the widget on the button's own object) fades to
//     the state's colour over `duration` seconds; a state's sprite name, when given, replaces the
//     target sprite's. `defaultColor` left white takes the target widget's colour when the button
//     wakes.
//   - Touch: pressing shows the pressed look; a finger that drags off the button (drag-out) shows
//     the normal look again, and dragging back over it the pressed look. Lifting over the button
//     clicks it: the click list runs with current() pointing at this button (the "current button"
//     slot, cleared afterwards); bindings to a one-argument handler receive the button's object.
//
// The touch handlers (OnPress, OnClick, OnHover, OnDragOver, OnDragOut) are the UI camera's
// messages; derived buttons override them.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/UICallbackList.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

class UIWidget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class UIButton : public eng::Component, public UIUpdatable {
 public:
  eng::ObjectRef tweenTarget;
  eng::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1.0f};
  eng::Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1.0f};
  eng::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  float duration = 0.2f;
  bool dragHighlight = false;  // any drag passing over shows the pressed look, not only its own
  std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
  UICallbackList onClick;
  bool enabledState = true;  // scene data: "isEnabled"

  virtual bool isEnabled() const;
  virtual void setIsEnabled(bool enabled);

  ButtonState state() const { return state_; }
  // Shows a state's look, faded or at once.
  void setState(ButtonState state, bool immediate);
  // Sets the normal colour; the look follows (at once with updateColor(true)).
  void setDefaultColor(eng::Color color);
  void updateColor(bool immediate);
  eng::Color colorOf(ButtonState state) const;
  // The object whose widget shows the looks.
  eng::SceneObject* target() const;

  // The button whose click list is running, or null.
  static UIButton* current();

  // UI camera messages.
  virtual void OnHover(bool isOver);
  virtual void OnPress(bool isPressed);
  virtual void OnClick();
  virtual void OnDragOver();
  virtual void OnDragOut();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 protected:
  // Runs the click list with the current-button slot set.
  void runClickList();

 private:
  UIWidget* targetWidget() const;
  std::string spriteOf(ButtonState state) const;

  ButtonState state_ = ButtonState::Normal;
  eng::Color fadeFrom_{1.0f}, fadeTo_{1.0f};
  double fadeStart_ = 0;
  bool awake_ = false;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::ButtonState, {"Normal", arbook::ui::ButtonState::Normal},
            {"Hover", arbook::ui::ButtonState::Hover},
            {"Pressed", arbook::ui::ButtonState::Pressed},
            {"Disabled", arbook::ui::ButtonState::Disabled})
