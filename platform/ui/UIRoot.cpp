/*
 * Keeps the root's scale at 2 / activeHeight(), set in Awake() and checked again on each
 * uiUpdate(), so a change of screen height or `manualHeight` is picked up while enabled.
 */
#include "platform/ui/UIRoot.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook::ui {

int UIRoot::activeHeight() const {
  if (manualHeight > 0) return manualHeight;
  // The floor of 1 protects the divisions by this height when the screen reports 0.
  return std::max(1, eng::Screen::height());
}

float UIRoot::pixelSizeAdjustment() const {
  return static_cast<float>(eng::Screen::height()) / static_cast<float>(activeHeight());
}

void UIRoot::applyScale() {
  // An orthographic size of 1 shows two world units from bottom to top, so at a height of 800 each
  // UI unit is 0.0025 and 800 of them fill the view.
  float s = 2.0f / static_cast<float>(activeHeight());
  glm::vec3 scale(s, s, s);
  if (transform().localScale() != scale) transform().setLocalScale(scale);
}

void UIRoot::Awake() {
  applyScale();
}

void UIRoot::OnEnable() {
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Anchors, *this);
}

void UIRoot::OnDisable() {
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void UIRoot::uiUpdate() {
  applyScale();
}

REGISTER_COMPONENT(UIRoot, field("manualHeight", &UIRoot::manualHeight))

}  // namespace arbook::ui
