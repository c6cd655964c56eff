/*
 * Turns anchors into a rectangle. updateAnchorsNow() takes the current sides from the subclass,
 * replaces the anchored ones with points found through targetCorners(), and hands all four back to
 * applyAnchoredSides(). This happens on enabling, and again on each uiUpdate() while the object is
 * joined to the Anchors phase of UISystem. setAnchor() can join that phase and resetAnchors()
 * leaves it.
 */
#include "platform/ui/UIRect.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace arbook::ui {

bool UIRect::isAnchored() const {
  return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

void UIRect::setAnchor(eng::ObjectRef target) {
  setAnchor(target, 0, 0, 0, 0);
}

void UIRect::setAnchor(eng::ObjectRef target, float left, float bottom, float right, float top) {
  // Relative 0 picks the low edge and 1 the high one, so offsets of 10 on the left and -10 on the
  // right inset a target spanning 0 to 300 to 10 and 290.
  leftAnchor = {target, 0, left};
  bottomAnchor = {target, 0, bottom};
  rightAnchor = {target, 1, right};
  topAnchor = {target, 1, top};
  updateAnchorsNow();
  // A disabled rectangle is not joined here; OnEnable() does that later, since the anchors are set
  // by then.
  if (isActiveAndEnabled() && updateAnchors == AnchorUpdate::OnUpdate)
    if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Anchors, *this);
}

void UIRect::resetAnchors() {
  leftAnchor = rightAnchor = bottomAnchor = topAnchor = AnchorPoint{};
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

Corners UIRect::targetCorners(eng::SceneObject& target, const eng::Transform& at) {
  if (auto* rect = target.getComponent<UIRect>()) return rect->worldCorners();
  if (auto* camera = target.getComponent<eng::Camera>()) {
    const eng::Transform& ct = camera->transform();
    float distance = glm::dot(at.position() - ct.position(), ct.forward());
    // At or behind the near plane there is no view to measure, so the near plane's distance is
    // used instead.
    if (distance <= camera->nearClipPlane) distance = camera->nearClipPlane;
    return {camera->viewportToWorldPoint({0, 0, distance}),
            camera->viewportToWorldPoint({0, 1, distance}),
            camera->viewportToWorldPoint({1, 1, distance}),
            camera->viewportToWorldPoint({1, 0, distance})};
  }
  glm::vec3 p = target.transform().position();
  return {p, p, p, p};
}

void UIRect::updateAnchorsNow() {
  if (!isAnchored()) return;
  // Starting from the present sides lets an unanchored side keep its place when all four are
  // written back.
  glm::vec4 sides = sidesInParent();  // left, bottom, right, top
  const eng::Transform* parent = transform().parent();
  auto toParent = [&](glm::vec3 world) {
    return parent ? parent->inverseTransformPoint(world) : world;
  };
  auto side = [&](const AnchorPoint& a, bool horizontal, float& value) {
    eng::SceneObject* target = a.target.get();
    // An unset or vanished target leaves this side as sidesInParent() reported it.
    if (!target) return;
    Corners c = targetCorners(*target, transform());
    // Corners 0 and 2 are bottom-left and top-right, which between them hold the low and high edge
    // of both axes.
    glm::vec3 low = toParent(c[0]), high = toParent(c[2]);
    float from = horizontal ? low.x : low.y, to = horizontal ? high.x : high.y;
    // Edges at 100 and 300 with relative 0.5 and absolute 10 give 100 + 200 * 0.5 + 10 = 210.
    value = from + (to - from) * a.relative + a.absolute;
  };
  side(leftAnchor, true, sides.x);
  side(bottomAnchor, false, sides.y);
  side(rightAnchor, true, sides.z);
  side(topAnchor, false, sides.w);
  applyAnchoredSides(sides.x, sides.y, sides.z, sides.w);
}

void UIRect::OnEnable() {
  if (!isAnchored()) return;
  updateAnchorsNow();
  if (updateAnchors == AnchorUpdate::OnUpdate)
    if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Anchors, *this);
}

void UIRect::OnDisable() {
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void UIRect::uiUpdate() {
  updateAnchorsNow();
}

REGISTER_COMPONENT(UIRect, field("leftAnchor", &UIRect::leftAnchor),
                   field("rightAnchor", &UIRect::rightAnchor),
                   field("bottomAnchor", &UIRect::bottomAnchor),
                   field("topAnchor", &UIRect::topAnchor),
                   field("updateAnchors", &UIRect::updateAnchors))

}  // namespace arbook::ui

namespace eng {

Json FieldCodec<arbook::ui::AnchorPoint>::toJson(const arbook::ui::AnchorPoint& a) {
  return {{"target", FieldCodec<ObjectRef>::toJson(a.target)},
          {"relative", a.relative},
          {"absolute", a.absolute}};
}

void FieldCodec<arbook::ui::AnchorPoint>::fromJson(const Json& j, arbook::ui::AnchorPoint& a,
                                                   RefContext& refs) {
  if (j.is_null()) {
    a = {};
    return;
  }
  if (!j.is_object())
    throw FieldError("expected an anchor {target, relative, absolute}, got " + j.dump());
  // Reading into a fresh value gives absent keys their defaults, and an exception from a field
  // leaves `a` unchanged.
  arbook::ui::AnchorPoint out;
  if (j.contains("target")) FieldCodec<ObjectRef>::fromJson(j["target"], out.target, refs);
  if (j.contains("relative")) FieldCodec<float>::fromJson(j["relative"], out.relative, refs);
  if (j.contains("absolute")) FieldCodec<float>::fromJson(j["absolute"], out.absolute, refs);
  a = out;
}

}  // namespace eng
