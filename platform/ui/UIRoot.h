#pragma once
// The root of a UI: scales itself so that one unit below it is one pixel of a screen
// `manualHeight` pixels high (0: the real screen height), for a UI camera that is orthographic
// with size 1 below it. Widgets can then be laid out in pixels on any screen.
#include "platform/engine/Component.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

class UIRoot : public eng::Component, public UIUpdatable {
 public:
  int manualHeight = 0;

  // The screen height the UI is laid out for.
  int activeHeight() const;
  // Screen pixels per UI unit.
  float pixelSizeAdjustment() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 private:
  void applyScale();
};

}  // namespace arbook::ui
