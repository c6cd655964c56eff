/*
 * Keeps the slider's value, its looks and its change list in step. Finger messages go through
 * setFromScreenPoint(), which turns a screen point into a share of the track and hands it to
 * setValue(). That stores the value, redraws through applyLooks() and then runs the list. The
 * foreground's full size has to be captured before applyLooks() first resizes it, since later
 * sizes are shares of it.
 */
#include "platform/ui/UISlider.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"

namespace arbook::ui {

namespace {
// Set only while a change list runs; null the rest of the time.
UISlider* currentSlider = nullptr;
}

UISlider* UISlider::current() {
  return currentSlider;
}

bool UISlider::vertical() const {
  return fillDirection == SliderDirection::BottomToTop ||
         fillDirection == SliderDirection::TopToBottom;
}

// The ends count as steps, so 5 steps lie 1/4 apart: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
float UISlider::snapped(float v) const {
  if (numberOfSteps <= 1) return v;
  float steps = static_cast<float>(numberOfSteps - 1);
  return std::round(v * steps) / steps;
}

void UISlider::setValue(float v) {
  float next = snapped(UnitInterval(v));
  bool changed = next != sliderValue.value();
  sliderValue = next;
  applyLooks();
  if (!changed) return;
  // Saved and put back because a handler may set another slider, whose own change list then runs
  // inside this one.
  UISlider* previous = currentSlider;
  currentSlider = this;
  onChange.execute(sliderValue.value());
  currentSlider = previous;
}

void UISlider::applyLooks() {
  const float v = sliderValue;
  if (UIWidget* fg = foregroundWidget.get()) {
    // Zero means not captured yet. Reading the size on a later call would take an already shrunk
    // foreground for the full one.
    if (fullSize_ == glm::ivec2(0)) fullSize_ = {fg->width, fg->height};  // given after waking
    auto* sprite = dynamic_cast<UISprite*>(fg);
    if (sprite && sprite->type == SpriteType::Filled) {
      sprite->fillAmount = v;
    } else if (vertical()) {
      fg->height = static_cast<int>(std::lround(static_cast<float>(fullSize_.y) * v));
    } else {
      fg->width = static_cast<int>(std::lround(static_cast<float>(fullSize_.x) * v));
    }
  }
  eng::SceneObject* t = thumb.get();
  UIWidget* track = backgroundWidget.get();
  if (!track) track = getComponent<UIWidget>();
  if (!t || !track) return;
  glm::vec4 r = track->localRect();
  // The rect runs from low to high coordinates, so reversed directions flip the share: 0.25 from
  // right to left on a track from -100 to 100 puts the thumb at x = 50.
  float f =
      fillDirection == SliderDirection::RightToLeft || fillDirection == SliderDirection::TopToBottom
          ? 1 - v
          : v;
  glm::vec3 local = vertical() ? glm::vec3((r.x + r.z) * 0.5f, r.y + (r.w - r.y) * f, 0)
                               : glm::vec3(r.x + (r.z - r.x) * f, (r.y + r.w) * 0.5f, 0);
  // Placed through world space, so the thumb need not be a child of the track.
  t->transform().setPosition(track->transform().transformPoint(local));
}

void UISlider::setFromScreenPoint(glm::vec2 screen) {
  UIWidget* track = backgroundWidget.get();
  if (!track) track = getComponent<UIWidget>();
  if (!track) track = foregroundWidget.get();
  if (!track) return;
  eng::Camera* cam = UICamera::findCameraForLayer(track->sceneObject().layer());
  if (!cam) return;
  std::optional<glm::vec3> world = track->pointOnPlane(cam->screenPointToRay(screen));
  if (!world) return;
  glm::vec3 local = track->transform().inverseTransformPoint(*world);
  glm::vec4 r = track->localRect();
  if (track == foregroundWidget.get() && fullSize_ != glm::ivec2(0)) {
    // The foreground shrinks with the value; measure along its full size.
    r.z = r.x + static_cast<float>(fullSize_.x);
    r.w = r.y + static_cast<float>(fullSize_.y);
  }
  // May fall outside 0..1 when the finger is past an end; setValue() clamps it. A track without
  // length gives 0 instead of dividing by zero.
  float f = vertical() ? (r.w > r.y ? (local.y - r.y) / (r.w - r.y) : 0)
                       : (r.z > r.x ? (local.x - r.x) / (r.z - r.x) : 0);
  if (fillDirection == SliderDirection::RightToLeft ||
      fillDirection == SliderDirection::TopToBottom)
    f = 1 - f;
  setValue(f);
}

void UISlider::OnPress(bool isPressed) {
  if (!enabled() || !isPressed) return;
  if (const UITouch* t = UICamera::currentTouch()) setFromScreenPoint(t->position);
}

// Uses the finger's place, not the delta, so the value cannot drift from the finger.
void UISlider::OnDrag(glm::vec2) {
  if (!enabled()) return;
  if (const UITouch* t = UICamera::currentTouch()) setFromScreenPoint(t->position);
}

void UISlider::Awake() {
  if (UIWidget* fg = foregroundWidget.get()) fullSize_ = {fg->width, fg->height};
  // Assigned directly rather than through setValue(), so waking does not run the change list.
  sliderValue = snapped(sliderValue);
  applyLooks();
}

REGISTER_COMPONENT(UISlider, field("value", &UISlider::sliderValue),
                   field("foregroundWidget", &UISlider::foregroundWidget),
                   field("backgroundWidget", &UISlider::backgroundWidget),
                   field("thumb", &UISlider::thumb),
                   field("fillDirection", &UISlider::fillDirection),
                   field("numberOfSteps", &UISlider::numberOfSteps),
                   field("onChange", &UISlider::onChange), handler("OnPress", &UISlider::OnPress),
                   handler("OnDrag", &UISlider::OnDrag), handler("SetValue", &UISlider::setValue))

}  // namespace arbook::ui
