/*
 * Switches a toggle between on and off for clicks, scene handlers and code, with set() as the
 * common path. A real change first turns off the others in the group, then stores the value, fades
 * the checkmark and, unless silent, runs the change list. Setting the value it already has does
 * nothing.
 */
#include "platform/ui/UIToggle.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

namespace {
UIToggle* currentToggle = nullptr;
constexpr float kCheckmarkFade = 0.15f;
}  // namespace

UIToggle* UIToggle::current() {
  return currentToggle;
}

UIToggle* UIToggle::activeOfGroup(int group) {
  if (group == 0) return nullptr;
  for (UIToggle* t : eng::findObjectsOfType<UIToggle>())
    if (t->group == group && t->isOn) return t;
  return nullptr;
}

void UIToggle::setValue(bool on) {
  set(on, true);
}

void UIToggle::setValueSilently(bool on) {
  set(on, false);
}

void UIToggle::set(bool on, bool notify) {
  if (isOn == on) return;
  // The others go off before this one comes on, so their change lists run first and find no active
  // toggle in the group. The nested calls pass false and so skip this loop.
  if (on && group != 0)
    for (UIToggle* other : eng::findObjectsOfType<UIToggle>())
      if (other != this && other->group == group && other->isOn) other->set(false, notify);
  isOn = on;
  showCheckmark(instantTween);
  if (!notify) return;
  // A handler may change another toggle, so the outer one is put back afterwards.
  UIToggle* previous = currentToggle;
  currentToggle = this;
  onChange.execute(on);
  currentToggle = previous;
}

void UIToggle::showCheckmark(bool instant) {
  if (UIWidget* mark = activeSprite.get())
    TweenAlpha::begin(mark->sceneObject(), instant ? 0.0f : kCheckmarkFade, isOn ? 1.0f : 0.0f);
}

void UIToggle::OnClick() {
  if (!enabled()) return;
  if (isOn && group != 0 && !optionCanBeNone) return;  // the active radio button stays on
  set(!isOn, true);
}

// Scene data writes isOn directly, bypassing set(), so the checkmark is matched here without a
// fade or a change list run.
void UIToggle::Start() {
  showCheckmark(true);
}

REGISTER_COMPONENT(UIToggle, field("value", &UIToggle::isOn), field("group", &UIToggle::group),
                   field("optionCanBeNone", &UIToggle::optionCanBeNone),
                   field("activeSprite", &UIToggle::activeSprite),
                   field("instantTween", &UIToggle::instantTween),
                   field("onChange", &UIToggle::onChange), handler("OnClick", &UIToggle::OnClick),
                   handler("SetValue", &UIToggle::setValue))

}  // namespace arbook::ui
