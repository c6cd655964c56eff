#pragma once
// A toggle (check box, radio button, switch): a value that a click flips, an optional checkmark
// widget shown while it is on, and a change list. Toggles sharing a `group` other than 0 are
// exclusive: turning one on turns the others off, and a click cannot turn the active one off
// unless `optionCanBeNone`. The checkmark fades through a TweenAlpha on its object (added when
// missing; `instantTween` sets its alpha at once). The change list runs with current() pointing at
// the toggle, and bindings to a one-argument handler receive the new value (OnChangeMode(bool)).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UICallbackList.h"

namespace arbook::ui {

class UIWidget;

class UIToggle : public eng::Component {
 public:
  bool isOn = false;  // scene data: "value", the state it starts in
  int group = 0;
  bool optionCanBeNone = false;
  eng::Ref<UIWidget> activeSprite;
  bool instantTween = false;  // the checkmark appears at once rather than fading
  UICallbackList onChange;

  bool value() const { return isOn; }
  // Changes the value; a change runs the change list (and turns the group's others off).
  void setValue(bool on);
  // Changes the value without running the change list.
  void setValueSilently(bool on);

  // The toggle whose change list is running, or null.
  static UIToggle* current();
  // The toggle of a group that is on, or null.
  static UIToggle* activeOfGroup(int group);

  void OnClick();
  void Start() override;

 private:
  void set(bool on, bool notify);
  void showCheckmark(bool instant);
};

}  // namespace arbook::ui
