/*
 * Listens for twist gestures while enabled and turns the object by the gesture's angle about the
 * axis chosen in rotationAxis. Only the object whose SelectItem is the scene's selected item
 * reacts, so several TwistItems can be subscribed at once.
 */
#include "builder/TwistItem.h"

#include "builder/SelectItem.h"
#include "platform/engine/Registry.h"
#include "platform/gestures/TouchGestures.h"

namespace arbook {

using gestures::Gesture;
using gestures::GestureType;
using gestures::TouchGestures;

void TwistItem::OnEnable() {
  TouchGestures::subscribe(*this, GestureType::Twist, [this](const Gesture& g) { On_Twist(g); });
}

void TwistItem::OnDisable() {
  UnsubscribeEvent();
}

void TwistItem::UnsubscribeEvent() {
  TouchGestures::unsubscribeAll(*this);
}

void TwistItem::On_Twist(const Gesture& gesture) {
  SelectItem* select = getComponent<SelectItem>();
  if (gesture.isOverGui || !select || select != SelectItem::selectedItem()) return;
  const float a = gesture.twistAngle;
  switch (rotationAxis) {
    // NONE turns about all three axes by the positive angle, while a single axis uses the negated
    // one: a twist of 10 gives (10, 10, 10) or, for X, (-10, 0, 0).
    case E_BlockedAxis::NONE:
      transform().rotate({a, a, a});
      break;
    case E_BlockedAxis::X:
      transform().rotate({-a, 0, 0});
      break;
    case E_BlockedAxis::Y:
      transform().rotate({0, -a, 0});
      break;
    case E_BlockedAxis::Z:
      transform().rotate({0, 0, -a});
      break;
  }
}

REGISTER_COMPONENT_DERIVED(TwistItem, MovementItem,
                           field("rotationAxis", &TwistItem::rotationAxis));

}  // namespace arbook
