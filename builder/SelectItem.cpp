/*
 * Keeps one selected item for the scene and forwards customisation choices to the saveable object
 * above it. While enabled, an item listens for simple and double taps and tests whether each
 * touches its own object. A hit leads to Select, which deselects the previous item before taking
 * its place in the shared ItemSelection; other taps go to tappedElsewhere. A double tap
 * additionally opens the customisation menu.
 */
#include "builder/SelectItem.h"

#include "builder/GUIControllerCustomize.h"
#include "builder/ItemGesture.h"
#include "builder/ItemSelection.h"
#include "builder/SaveItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/gestures/TouchGestures.h"
#include "platform/render/Renderer.h"

namespace arbook {

using gestures::Gesture;
using gestures::GestureType;
using gestures::TouchGestures;

namespace {
// Gives null when no engine is current, so the selection can still be queried and cleared
// harmlessly then.
ItemSelection* selection() {
  return eng::Engine::hasCurrent() ? eng::engine().system<ItemSelection>() : nullptr;
}
}  // namespace

SelectItem* SelectItem::selectedItem() {
  ItemSelection* s = selection();
  return s ? s->selected.get() : nullptr;
}

void SelectItem::setSelectedItem(SelectItem* item) {
  if (ItemSelection* s = selection()) s->selected = eng::Ref<SelectItem>(item);
}

void SelectItem::OnEnable() {
  TouchGestures::subscribe(*this, GestureType::SimpleTap,
                           [this](const Gesture& g) { SelectGesture(g); });
  TouchGestures::subscribe(*this, GestureType::DoubleTap,
                           [this](const Gesture& g) { DoubleTapGesture(g); });
}

void SelectItem::OnDisable() {
  // Only the subscriptions end here; a disabled item remains the shared selection until it is
  // replaced, cleared or destroyed.
  UnsubscribeEvent();
}

void SelectItem::OnDestroy() {
  UnsubscribeEvent();
  // The comparison keeps a destroyed item from clearing a selection that has passed to another
  // one.
  if (selectedItem() == this) setSelectedItem(nullptr);
}

void SelectItem::UnsubscribeEvent() {
  TouchGestures::unsubscribeAll(*this);
}

void SelectItem::SelectGesture(const Gesture& gesture) {
  if (touchesObject(gesture, sceneObject()))
    Select();
  else
    tappedElsewhere(gesture);
}

void SelectItem::DoubleTapGesture(const Gesture& gesture) {
  eng::SceneObject* tapped = gesture.pickedObject.get();
  eng::Log::info("DoubleTap on " + (tapped ? tapped->name() : std::string("nothing")));
  if (gesture.isOverGui) return;
  if (touchesObject(gesture, sceneObject())) {
    // Select does nothing for an item that is already selected, so the menu is opened separately
    // and a double tap works on a selected item too.
    Select();
    if (auto* menu = GUIControllerCustomize::inScene()) menu->TweenForward(this);
  } else {
    tappedElsewhere(gesture);
  }
}

void SelectItem::tappedElsewhere(const Gesture& gesture) {
  eng::SceneObject* tapped = gesture.pickedObject.get();
  // Taps on the interface or on empty space keep the selection.
  if (gesture.isOverGui || !tapped) return;
  // The tapped object belongs to no selectable item, so the selection ends. Deselect runs without
  // a test of isSelected, so an unselected item also sends its TweenReverse.
  if (!tapped->getComponentInParent<SelectItem>()) {
    Deselect();
    if (selectedItem() == this) setSelectedItem(nullptr);
  } else if (isSelected) {
    // Another item was tapped: this one only drops its own state, and the shared reference is left
    // for that item's Select to replace.
    Deselect();
  }
}

void SelectItem::DeselectGesture(const Gesture& gesture) {
  if (gesture.isOverGui || touchesObject(gesture, sceneObject()) || !isSelected) return;
  Deselect();
  if (selectedItem() == this) setSelectedItem(nullptr);
}

void SelectItem::Select() {
  if (isSelected) return;
  if (colorOnSelection)
    if (auto* renderer = getComponent<eng::Renderer>())
      if (auto material = renderer->material()) material->color = selectionColor;
  isSelected = true;
  SelectItem* previous = selectedItem();
  // Deselect does not touch the shared reference, so the previous item is released first and the
  // reference is then overwritten.
  if (previous && previous != this) previous->Deselect();
  setSelectedItem(this);
  eng::Log::info("SelectItem " + sceneObject().name());
}

void SelectItem::Deselect() {
  // Callers that want no selection at all must clear the shared reference themselves.
  if (auto* menu = GUIControllerCustomize::inScene()) menu->TweenReverse(objectType);
  isSelected = false;
}

void SelectItem::TextureChoosen(std::shared_ptr<const eng::Texture> texture) {
  // Without a renderer or a material the chosen texture is dropped silently.
  if (auto* renderer = getComponent<eng::Renderer>())
    if (auto material = renderer->material()) material->setMainTexture(std::move(texture));
}

void SelectItem::ColorChoosen(eng::Color color, E_ObjectType componentType) {
  // The parts and their colours belong to the SaveItem found upwards from here; if there is none,
  // the choice has no effect.
  if (auto* item = getComponentInParent<SaveItem>(true)) item->ChangeColor(color, componentType);
}

void SelectItem::ChangeObject(int objectIndex, E_ObjectType componentType) {
  if (auto* item = getComponentInParent<SaveItem>(true))
    item->ChangeObject(objectIndex, componentType);
}

REGISTER_COMPONENT_DERIVED(SelectItem, MovementItem, field("objectType", &SelectItem::objectType),
                           field("colorOnSelection", &SelectItem::colorOnSelection),
                           field("selectionColor", &SelectItem::selectionColor),
                           field("isSelected", &SelectItem::isSelected),
                           handler("Select", &SelectItem::Select),
                           handler("Deselect", &SelectItem::Deselect));

}  // namespace arbook
