/*
 * Pushes a scroll view sideways by setting its momentum, negative x for OnRightSpin and positive
 * for OnLeftSpin. Awake looks for the view on the same object only if none was assigned.
 */
#include "explore/scrollController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void scrollController::Awake() {
  if (!scrollView) scrollView = getComponent<ui::UIScrollView>();
}

void scrollController::OnRightSpin() {
  // Assigned rather than added, so repeated presses do not build up speed.
  if (scrollView) scrollView->currentMomentum = {-movement, 0.0f, 0.0f};
}

void scrollController::OnLeftSpin() {
  if (scrollView) scrollView->currentMomentum = {movement, 0.0f, 0.0f};
}

REGISTER_COMPONENT(scrollController, field("scrollView", &scrollController::scrollView),
                   field("movement", &scrollController::movement),
                   handler("OnRightSpin", &scrollController::OnRightSpin),
                   handler("OnLeftSpin", &scrollController::OnLeftSpin))

}  // namespace arbook
