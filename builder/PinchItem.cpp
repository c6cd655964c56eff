/*
 * Scales the selected object by pinching. Start takes the limits and the proportions from the
 * object's own scale, OnEnable subscribes to both pinch directions, and both handlers end in
 * pinch(), which computes, limits and sets the new scale.
 */
#include "builder/PinchItem.h"

#include <algorithm>

#include "builder/SelectItem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/gestures/TouchGestures.h"

namespace arbook {

using gestures::Gesture;
using gestures::GestureType;
using gestures::TouchGestures;

void PinchItem::Start() {
  startScale = transform().localScale();
  minScale = startScale * minScaleMultiplier;
  maxScale = startScale * maxScaleMultiplier;
  const bool keepX = blockedAxis != E_BlockedAxis::X;
  const bool keepY = blockedAxis != E_BlockedAxis::Y;
  const bool keepZ = blockedAxis != E_BlockedAxis::Z;
  // A blocked axis gets a share of 0, so it doesn't count towards maxAxis: a start scale of (2, 1,
  // 0.2) with Z blocked gives maxAxis 2.
  startX = keepX ? startScale.x : 0;
  startY = keepY ? startScale.y : 0;
  startZ = keepZ ? startScale.z : 0;
  maxAxis = std::max({startX, startY, startZ});
}

void PinchItem::OnEnable() {
  // The callback goes through the virtual On_PinchIn, so a derived class changes the reaction by
  // overriding it, without a subscription of its own.
  TouchGestures::subscribe(*this, GestureType::PinchIn,
                           [this](const Gesture& g) { On_PinchIn(g); });
  TouchGestures::subscribe(*this, GestureType::PinchOut,
                           [this](const Gesture& g) { On_PinchOut(g); });
}

void PinchItem::OnDisable() {
  UnsubscribeEvent();
}

void PinchItem::UnsubscribeEvent() {
  TouchGestures::unsubscribeAll(*this);
}

void PinchItem::On_PinchIn(const Gesture& gesture) {
  pinch(gesture, -1);
}

void PinchItem::On_PinchOut(const Gesture& gesture) {
  pinch(gesture, 1);
}

void PinchItem::pinch(const Gesture& gesture, float sign) {
  SelectItem* select = getComponent<SelectItem>();
  // The selection decides which object scales, not the place of the fingers. maxAxis is a divisor
  // below, so it must be above zero.
  if (gesture.isOverGui || !select || select != SelectItem::selectedItem() || maxAxis <= 0) return;
  const float d = sign * eng::Time::deltaTime() * gesture.deltaPinch;
  // The largest unblocked axis changes by d, the others in proportion: with shares (2, 1, 0) and d
  // = 0.5 the scale grows by (0.5, 0.25, 0).
  glm::vec3 scale = transform().localScale() + d * glm::vec3(startX, startY, startZ) / maxAxis;
  if (blockedAxis == E_BlockedAxis::X) scale.x = startScale.x;
  if (blockedAxis == E_BlockedAxis::Y) scale.y = startScale.y;
  if (blockedAxis == E_BlockedAxis::Z) scale.z = startScale.z;
  // Size is judged by the length of the whole vector: a start scale of (2, 2, 1) has length 3, so
  // the default multipliers allow 1.5 to 4.5.
  if (glm::length(scale) < glm::length(minScale))
    scale = minScale;
  else if (glm::length(scale) > glm::length(maxScale))
    scale = maxScale;
  transform().setLocalScale(scale);
}

REGISTER_COMPONENT_DERIVED(PinchItem, MovementItem, field("blockedAxis", &PinchItem::blockedAxis),
                           field("minScaleMultiplier", &PinchItem::minScaleMultiplier),
                           field("maxScaleMultiplier", &PinchItem::maxScaleMultiplier),
                           field("startScale", &PinchItem::startScale),
                           field("minScale", &PinchItem::minScale),
                           field("maxScale", &PinchItem::maxScale),
                           field("startX", &PinchItem::startX), field("startY", &PinchItem::startY),
                           field("startZ", &PinchItem::startZ),
                           field("maxAxis", &PinchItem::maxAxis));

}  // namespace arbook
