#pragma once
// A battle control button: a UI button with a name the input controller knows it by, a trigger
// (act on a click, or keep acting while held), the life of the command it makes, a cool-down after
// use and an enable state the controller can force.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/UIButton.h"

namespace arbook {

class UIButtonConfig : public ui::UIButton {
 public:
  enum class Trigger { OnClick = 0, OnPress = 1 };

  std::string buttonName;
  float timeWindow = 0.2f;  // a held press-type button repeats every half window
  float timeDelay = 0.2f;   // cool-down after a click or a release; 0: none
  Trigger trigger = Trigger::OnClick;
  bool canBeActive = true;  // while false the button cannot become enabled
  bool isWaiting = false;
  bool isPressing = false;
  float tPress = 0;
  float tWait = 0;
  eng::Event<bool> onPress;    // press-type: on press, on release and on every repeat
  eng::Event<> onClickButton;  // click-type: each accepted click

  // The button whose event is being raised (set around each raise).
  static UIButtonConfig* current();

  // Writing enables only while canBeActive allows it.
  void setIsEnabled(bool enabled) override;

  void OnClick() override;
  void OnPress(bool press) override;
  void OnDragOut() override;
  void Press(bool press);
  void ForceButton(bool active);
  void SetButton(bool active);

  void Update() override;

 private:
  void startCoolDown();
  void raisePress(bool press);
};

}  // namespace arbook

ARBOOK_ENUM(arbook::UIButtonConfig::Trigger, {"OnClick", arbook::UIButtonConfig::Trigger::OnClick},
            {"OnPress", arbook::UIButtonConfig::Trigger::OnPress})
