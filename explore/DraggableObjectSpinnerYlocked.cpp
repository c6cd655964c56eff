/*
 * Replaces the base class's touch test instead of adding to it: exactly one finger must be down
 * and the UI must report its fall-through object as hovered.
 */
#include "explore/DraggableObjectSpinnerYlocked.h"

#include "platform/engine/Registry.h"
#include "platform/ui/UICamera.h"

namespace arbook {

bool DraggableObjectSpinnerYlocked::touchCounts() const {
  return ui::UICamera::hoveredObject() == ui::UICamera::fallThrough() &&
         eng::Input::touchCount() == 1;
}

eng::Camera* DraggableObjectSpinnerYlocked::chooseCamera() const {
  return renderingCamera ? renderingCamera.get() : eng::Camera::main();
}

REGISTER_COMPONENT_DERIVED(DraggableObjectSpinnerYlocked, DraggableObjectSpinner)

}  // namespace arbook
