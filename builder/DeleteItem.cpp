/*
 * Listens for long taps while enabled and destroys its own object when one lands on it. The
 * handler captures this component, so disabling has to drop the subscription.
 */
#include "builder/DeleteItem.h"

#include "builder/ItemGesture.h"
#include "builder/SelectItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/gestures/TouchGestures.h"

namespace arbook {

using gestures::Gesture;
using gestures::GestureType;
using gestures::TouchGestures;

void DeleteItem::OnEnable() {
  TouchGestures::subscribe(*this, GestureType::LongTap, [this](const Gesture& g) { Delete(g); });
}

void DeleteItem::OnDisable() {
  UnsubscribeEvent();
}

void DeleteItem::UnsubscribeEvent() {
  TouchGestures::unsubscribeAll(*this);
}

void DeleteItem::Delete(const Gesture& gesture) {
  if (!touchesExactly(gesture, sceneObject())) return;
  // The selection is undone while the object still exists; the shared selected item would
  // otherwise keep naming an object about to be destroyed.
  if (auto* select = getComponent<SelectItem>(); select && select->isSelected) {
    select->Deselect();
    if (SelectItem::selectedItem() == select) SelectItem::setSelectedItem(nullptr);
  }
  eng::destroy(object());
}

REGISTER_COMPONENT_DERIVED(DeleteItem, MovementItem);

}  // namespace arbook
