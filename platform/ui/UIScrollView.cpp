/*
 * Scrolls content by moving the panel and shifting its clip offset the opposite way, a pairing
 * that moveRelative() keeps for every kind of motion here. press() and drag() turn finger movement
 * into steps and build up momentum; uiUpdate() then spends that momentum or runs a spring once per
 * call. constrainOffset() is the shared measure of how far the content is out of place, used by
 * dragging, coasting and release. Offsets are in the parent's space, while momentum is in world
 * space.
 */
#include "platform/ui/UIScrollView.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITable.h"

namespace arbook::ui {

namespace {
constexpr float kStillMomentum = 1e-5f;
constexpr float kSpringArrived = 0.01f;

// Unscaled time lets a scroll go on coasting while game time is slowed or stopped.
float realDelta() {
  return static_cast<float>(eng::engine().timeState().unscaledDeltaTime);
}
}  // namespace

UIPanel* UIScrollView::panel() const {
  return getComponent<UIPanel>();
}

bool UIScrollView::isMoving() const {
  return springing_ || glm::length(currentMomentum) > kStillMomentum;
}

glm::vec3 UIScrollView::axisMask() const {
  switch (movement) {
    case Movement::Horizontal:
      return {1, 0, 0};
    case Movement::Vertical:
      return {0, 1, 0};
    case Movement::Unrestricted:
      break;
  }
  return {1, 1, 0};
}

glm::vec4 UIScrollView::bounds() const {
  // Used as left, bottom, right, top in the panel's own space, the same space as
  // finalClipRegion(), so the two compare directly. Scrolling shifts the clip region in that
  // space.
  return widgetBounds(sceneObject(), transform());
}

bool UIScrollView::fits() const {
  UIPanel* p = panel();
  if (!p) return true;
  glm::vec4 b = bounds(), r = p->finalClipRegion();
  glm::vec3 axes = axisMask();
  // An axis that cannot move counts as fitting, so tall content does not make a horizontal view
  // draggable.
  bool fitsX = axes.x == 0 || b.z - b.x <= r.z;
  bool fitsY = axes.y == 0 || b.w - b.y <= r.w;
  return fitsX && fitsY;
}

void UIScrollView::moveRelative(glm::vec3 offset) {
  eng::Transform& t = transform();
  t.setLocalPosition(t.localPosition() + offset);
  if (UIPanel* p = panel()) {
    glm::vec3 s = t.localScale();
    // The offset is in parent units but clipOffset is in local ones, hence the division: a move of
    // 20 at scale 2 takes 10 off clipOffset, and 20 - 10 * 2 = 0 leaves the window where it was.
    p->clipOffset -= glm::vec2(offset.x / (s.x != 0 ? s.x : 1), offset.y / (s.y != 0 ? s.y : 1));
    p->onClipMove.raise();
  }
}

glm::vec3 UIScrollView::parentToWorld(glm::vec3 offset) const {
  const eng::Transform* parent = transform().parent();
  // A w of 0 leaves out the parent's translation, since this is a direction and distance rather
  // than a point.
  return parent ? glm::vec3(parent->localToWorldMatrix() * glm::vec4(offset, 0.0f)) : offset;
}

glm::vec3 UIScrollView::worldToParent(glm::vec3 offset) const {
  const eng::Transform* parent = transform().parent();
  return parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(offset, 0.0f)) : offset;
}

void UIScrollView::moveAbsolute(glm::vec3 worldOffset) {
  moveRelative(worldToParent(worldOffset) * axisMask());
}

glm::vec3 UIScrollView::constrainOffset() const {
  UIPanel* p = panel();
  if (!p || !p->hasClipRegion()) return glm::vec3(0.0f);
  glm::vec4 b = bounds(), r = p->finalClipRegion();
  auto along = [](float lo, float hi, float areaLo, float areaHi) {
    // In a window from -100 to 100, content from -150 to 0 is pushed right by -100 - (-150) = 50.
    if (hi - lo <= areaHi - areaLo) {  // content smaller than the window: keep it inside
      if (lo < areaLo) return areaLo - lo;
      if (hi > areaHi) return areaHi - hi;
      return 0.0f;
    }
    // In the same window, content from -80 to 300 has a gap of 20 at the low edge and is moved by
    // -20.
    if (lo > areaLo) return areaLo - lo;  // larger: no gap at either edge
    if (hi < areaHi) return areaHi - hi;
    return 0.0f;
  };
  glm::vec3 offset(along(b.x, b.z, r.x - r.z * 0.5f, r.x + r.z * 0.5f),
                   along(b.y, b.w, r.y - r.w * 0.5f, r.y + r.w * 0.5f), 0.0f);
  // Panel space to the panel's parent space.
  offset *= transform().localScale();
  return offset * axisMask();
}

// Returns true when a correction was made or a spring was started, false when the content is
// already within the tolerance.
bool UIScrollView::restrictWithinBounds(bool instant) {
  glm::vec3 offset = constrainOffset();
  if (glm::length(offset) < kSpringArrived) return false;
  // Leftover momentum would make uiUpdate() cancel the spring started below before it moved
  // anything.
  currentMomentum = glm::vec3(0.0f);
  if (instant)
    moveRelative(offset);
  else
    springTo(transform().localPosition() + offset, springStrength);
  return true;
}

bool UIScrollView::carriesOutOfBounds(glm::vec3 worldStep) const {
  // The way back to the window is in the parent's space, so it is converted before being compared
  // with the world step.
  glm::vec3 back = constrainOffset();
  if (glm::length(back) <= kSpringArrived) return false;
  // Content outside the window may still coast back towards it.
  return glm::dot(parentToWorld(back), worldStep) <= 0;
}

// Momentum is not cleared here. While it is above kStillMomentum, uiUpdate() cancels the spring
// and drops `onArrived`, so a caller that wants the spring to run clears it first. A second call
// replaces the earlier target and callback.
void UIScrollView::springTo(glm::vec3 panelPosition, float strength,
                            std::function<void()> onArrived) {
  springing_ = true;
  springTarget_ = panelPosition;
  springStrength_ = strength;
  onArrived_ = std::move(onArrived);
}

void UIScrollView::stopSpring() {
  springing_ = false;
  // The callback is dropped without being called, because the spring ended short of its target.
  onArrived_ = nullptr;
}

void UIScrollView::resetPosition() {
  UIPanel* p = panel();
  if (!p) return;
  stopSpring();
  currentMomentum = glm::vec3(0.0f);
  glm::vec4 b = bounds(), r = p->finalClipRegion();
  // Lines up the left and top edges: with the window's left at -100 and the content's at -40 the
  // offset is -60. The axis mask then drops the direction that does not scroll.
  glm::vec3 offset((r.x - r.z * 0.5f) - b.x, (r.y + r.w * 0.5f) - b.w, 0.0f);
  moveRelative(offset * transform().localScale() * axisMask());
}

glm::vec3 UIScrollView::screenToParentDelta(glm::vec2 screenDelta) const {
  eng::Camera* cam = UICamera::findCameraForLayer(sceneObject().layer());
  if (!cam) return glm::vec3(screenDelta, 0.0f);
  const eng::Transform& ct = cam->transform();
  float distance = glm::dot(transform().position() - ct.position(), ct.forward());
  // Both points lie at the panel's depth, and subtracting them cancels the camera's position,
  // leaving only the finger's travel.
  glm::vec3 a = cam->screenToWorldPoint({0, 0, distance});
  glm::vec3 b = cam->screenToWorldPoint({screenDelta.x, screenDelta.y, distance});
  return worldToParent(b - a);
}

void UIScrollView::press(bool pressed) {
  if (!enabled()) return;
  if (pressed) {
    pressed_ = true;
    dragged_ = false;
    stopSpring();
    currentMomentum = glm::vec3(0.0f);
    return;
  }
  bool wasDragged = dragged_;
  pressed_ = false;
  dragged_ = false;
  // Content left past an edge springs back or snaps, depending on the effect, and loses its
  // momentum. Otherwise the momentum from the drag stays for uiUpdate() to spend.
  if (restrictWithinPanel) restrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
  if (wasDragged) onDragFinished.raise();
}

void UIScrollView::drag(glm::vec2 screenDelta) {
  if (!enabled() || !pressed_) return;
  // Leaving before dragged_ is set means that neither onDragStarted nor, on release,
  // onDragFinished is raised.
  if (disableDragIfFits && fits()) return;
  if (!dragged_) {
    dragged_ = true;
    onDragStarted.raise();
  }
  glm::vec3 offset = screenToParentDelta(screenDelta) * axisMask();
  // Past the edge the content follows the finger at half speed, then springs back.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring &&
      glm::length(constrainOffset()) > kSpringArrived)
    offset *= 0.5f;
  moveRelative(offset);
  // Without the spring effect an overshoot is taken back within the same call.
  if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring)
    restrictWithinBounds(true);
  // At a momentumAmount of 35 a steady step of 1 adds 5 per drag while half the old value is kept,
  // which settles at 5 / (1 - 0.5) = 10.
  if (dragEffect != DragEffect::None) {
    // Momentum is kept in world units: about ten frames of the recent drag speed by default.
    currentMomentum =
        currentMomentum * 0.5f + parentToWorld(offset) * (momentumAmount / 35.0f) * 5.0f;
  }
}

void UIScrollView::uiUpdate() {
  const float dt = realDelta();
  bool moving = false;  // moved this frame
  if (!pressed_ && glm::length(currentMomentum) > kStillMomentum) {
    // Momentum given while a spring runs (a spin button tapped again) takes over from the spring.
    if (springing_) stopSpring();
    // The exponential makes coasting independent of frame rate: two updates of dt lose as much as
    // one of 2 * dt. A dampenStrength * dt of 0.1 spends about 9.5% of the momentum, and what is
    // lost becomes this frame's step.
    float lost = 1 - std::exp(-dampenStrength * dt);
    glm::vec3 step = currentMomentum * lost;
    currentMomentum -= step;
    moveAbsolute(step);
    moving = true;
    onMomentumMove.raise();
    if (restrictWithinPanel && carriesOutOfBounds(step)) {
      currentMomentum = glm::vec3(0.0f);
      restrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    }
    if (glm::length(currentMomentum) <= kStillMomentum) currentMomentum = glm::vec3(0.0f);
  }
  if (springing_) {
    glm::vec3 at = transform().localPosition();
    glm::vec3 next = at + (springTarget_ - at) * (1 - std::exp(-springStrength_ * dt));
    // An exponential approach gets ever closer without landing, so the last stretch is jumped;
    // this also makes the exact comparison below succeed.
    if (glm::length(springTarget_ - next) < kSpringArrived) next = springTarget_;
    moveRelative(next - at);
    moving = true;
    if (next == springTarget_) {
      springing_ = false;
      // The callback is moved out and the spring marked as ended before the call, so a callback
      // that starts another spring does not have its new state wiped afterwards.
      if (auto arrived = std::move(onArrived_)) {
        onArrived_ = nullptr;
        arrived();
      }
    }
  }
  const bool stillMoving = isMoving();
  if (wasMoving_ && !stillMoving && !pressed_) onStoppedMoving.raise();
  wasMoving_ = stillMoving || moving;
}

void UIScrollView::OnEnable() {
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Motion, *this);
}

void UIScrollView::OnDisable() {
  // Drags are ignored after this until a new press, even if the finger stayed down while the view
  // was disabled.
  pressed_ = dragged_ = false;
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

REGISTER_COMPONENT(UIScrollView, field("movement", &UIScrollView::movement),
                   field("dragEffect", &UIScrollView::dragEffect),
                   field("restrictWithinPanel", &UIScrollView::restrictWithinPanel),
                   field("disableDragIfFits", &UIScrollView::disableDragIfFits),
                   field("momentumAmount", &UIScrollView::momentumAmount),
                   field("dampenStrength", &UIScrollView::dampenStrength),
                   field("springStrength", &UIScrollView::springStrength),
                   field("currentMomentum", &UIScrollView::currentMomentum),
                   handler("ResetPosition", &UIScrollView::resetPosition))

}  // namespace arbook::ui
