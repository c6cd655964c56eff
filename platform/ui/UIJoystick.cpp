/*
 * Turns a finger held on a pad into a thumb offset and a position of length at most 1. OnPress
 * records the finger and joins the motion phase; from then on uiUpdate() reads that finger from
 * the input each frame and passes it to follow(). Release, a lost finger and disabling all end in
 * recentre(), which leaves the phase and zeroes the position.
 */
#include "platform/ui/UIJoystick.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

float UIJoystick::effectiveRadius() const {
  if (radius > 0) return radius;
  UIWidget* pad = getComponent<UIWidget>();
  return pad ? static_cast<float>(pad->width) * 0.5f : 0.0f;
}

void UIJoystick::follow(glm::vec2 screen) {
  eng::Camera* cam = UICamera::findCameraForLayer(sceneObject().layer());
  if (!cam) return;
  const eng::Transform& t = transform();
  eng::Ray ray = cam->screenPointToRay(screen);
  glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
  float facing = glm::dot(ray.direction, normal);
  // The screen ray is cut with the pad's own plane, so a tilted pad works too; a ray nearly
  // parallel to it has no usable crossing.
  if (std::abs(facing) < 1e-8f) return;
  glm::vec3 world = ray.point(glm::dot(t.position() - ray.origin, normal) / facing);
  glm::vec2 local(t.inverseTransformPoint(world));
  float r = effectiveRadius();
  if (r <= 0) return;
  // With r = 50, a local point (60, 80) has length 100 and is pulled back to (30, 40), giving
  // position (0.6, 0.8).
  if (glm::length(local) > r) local = glm::normalize(local) * r;
  if (eng::SceneObject* th = thumb.get()) {
    glm::vec3 p = th->transform().localPosition();
    th->transform().setLocalPosition({local.x, local.y, p.z});
  }
  position_ = local / r;
  // Applied after the thumb has moved, so inside the dead zone the thumb still shows the offset
  // while the position reads zero.
  if (glm::length(position_) < deadZone) position_ = glm::vec2(0.0f);
}

void UIJoystick::recentre() {
  pressed_ = false;
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
  position_ = glm::vec2(0.0f);
  if (eng::SceneObject* th = thumb.get()) {
    glm::vec3 p = th->transform().localPosition();
    th->transform().setLocalPosition({0, 0, p.z});
  }
}

void UIJoystick::OnPress(bool isPressed) {
  if (!isPressed) {
    recentre();
    return;
  }
  const UITouch* t = UICamera::currentTouch();
  // Without a current touch there is no finger id to follow.
  if (!enabled() || !t) return;
  pressed_ = true;
  finger_ = t->fingerId;
  follow(t->position);
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Motion, *this);
}

void UIJoystick::uiUpdate() {
  const eng::Touch* f = eng::Input::finger(finger_);
  // The finger's own state is checked here, so the stick recentres even if no release message
  // arrives.
  if (!f || f->phase == eng::TouchPhase::Ended || f->phase == eng::TouchPhase::Canceled) {
    recentre();
    return;
  }
  follow(f->position);
}

void UIJoystick::OnDisable() {
  recentre();
}

REGISTER_COMPONENT(UIJoystick, field("thumb", &UIJoystick::thumb),
                   field("radius", &UIJoystick::radius), field("deadZone", &UIJoystick::deadZone),
                   handler("OnPress", &UIJoystick::OnPress))

}  // namespace arbook::ui
