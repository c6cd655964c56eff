/*
 * Turns an object with a dragging finger and lets it spin on after release. Three routines hand
 * over to each other: lookForTouch waits for a touch that hits a collider and starts drag, and
 * drag on release starts freeSpin together with a new lookForTouch. Update keeps currentTouch_
 * fresh, which is how drag learns of movement and release. The velocity left by the drag is what
 * freeSpin wears down.
 */
#include "explore/DraggableObjectSpinner.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace arbook {

using eng::Input;
using eng::TouchPhase;

void DraggableObjectSpinner::Awake() {
  // Without a collider OnEnable starts no routine, so the component stays idle.
  hasCollider_ = getComponent<eng::Collider>() != nullptr;
  if (!hasCollider_) {
    eng::Log::error("Touch Spinner ERROR: Touch Spinner requires a collider on the object!");
    return;
  }
  renderingCamera = chooseCamera();
}

// The spinner follows touches only while enabled: a disabled spinner (Normal, Points and Earth
// presets, a reset globe) neither starts nor continues a drag.
void DraggableObjectSpinner::OnEnable() {
  if (hasCollider_) lookRoutine_ = startRoutine(lookForTouch());
}

void DraggableObjectSpinner::OnDisable() {
  // All three must stop, since any of them may be running; a spin cut off here is not resumed on
  // enabling.
  stopRoutine(lookRoutine_);
  stopRoutine(dragRoutine_);
  stopRoutine(spinRoutine_);
}

bool DraggableObjectSpinner::isDragging() const {
  return eng::engine().routineRunning(dragRoutine_);
}

bool DraggableObjectSpinner::isFreeSpinning() const {
  return eng::engine().routineRunning(spinRoutine_);
}

bool DraggableObjectSpinner::touchCounts() const {
  // A second finger or a touch on the UI makes this false, and Update then keeps its previous copy
  // of the touch.
  return Input::touchCount() == 1 && !Input::isTouchOverUI(Input::getTouch(0).fingerId);
}

eng::Camera* DraggableObjectSpinner::guiCamera() {
  eng::ObjectRef gui = eng::findWithTag("GUICamera");
  return gui ? gui->getComponent<eng::Camera>() : nullptr;
}

eng::Camera* DraggableObjectSpinner::chooseCamera() const {
  return guiCamera();
}

void DraggableObjectSpinner::Update() {
  if (touchCounts()) {
    currentTouch_ = Input::getTouch(0);
    return;
  }
  // A finger that left the screen while others were down never reports its end to us; without
  // this the drag would go on turning by its last movement.
  const auto& touches = Input::touches();
  bool present = std::any_of(touches.begin(), touches.end(), [&](const eng::Touch& t) {
    return t.fingerId == currentTouch_.fingerId;
  });
  if (!present) currentTouch_.phase = TouchPhase::Canceled;
}

eng::Routine DraggableObjectSpinner::lookForTouch() {
  while (true) {
    // Asked again each frame while there is none, as the camera may appear after Awake.
    if (!renderingCamera) renderingCamera = chooseCamera();
    for (const eng::Touch& touch : Input::touches()) {
      if (touch.phase != TouchPhase::Began || !renderingCamera) continue;
      eng::RaycastHit hit;
      if (!eng::Physics::raycast(renderingCamera->screenPointToRay(touch.position), hit)) continue;
      fingerID = touch.fingerId;
      if (logsHit()) eng::Log::info(hit.collider->sceneObject().name());
      // The pause gives Update a chance to copy the new touch; currentTouch_ may still hold the
      // ended phase of the last drag, which would finish the new one at once.
      co_await eng::nextFrame();
      dragRoutine_ = startRoutine(drag());
      // The search ends here, and drag starts it again, so no second drag can begin meanwhile.
      // Going on with the loop would also use a touch list that may have changed during the wait.
      co_return;
    }
    co_await eng::nextFrame();
  }
}

eng::Routine DraggableObjectSpinner::drag() {
  // A spin left from an earlier drag would otherwise keep adding its own turn under the finger.
  stopRoutine(spinRoutine_);
  while (currentTouch_.phase != TouchPhase::Ended && currentTouch_.phase != TouchPhase::Canceled) {
    glm::vec2 moved = currentTouch_.deltaPosition;
    transform().rotate({moved.y * dragMultiplier.x, -(dragMultiplier.y * moved.x), 0.0f}, true);
    // Recomputed each frame, so only the last movement carries into the spin. Going from x 100 to
    // 110 gives -10 times velocityMultiplier. The previous position may be updated only after both
    // components are computed.
    velocity.y = velocityMultiplier * (previousTouchPosition.x - currentTouch_.position.x);
    velocity.x = velocityMultiplier * (previousTouchPosition.y - currentTouch_.position.y);
    previousTouchPosition = currentTouch_.position;
    co_await eng::nextFrame();
  }
  spinRoutine_ = startRoutine(freeSpin());
  lookRoutine_ = startRoutine(lookForTouch());
}

eng::Routine DraggableObjectSpinner::freeSpin() {
  while (true) {
    // Friction is a factor per frame and must stay below 1 for the spin to end. At 0.9 a velocity
    // of 10 drops to 9, then 8.1, and falls under the limit after 132 frames.
    velocity *= friction;
    transform().rotate(freeSpinTurn(), true);
    if (glm::length(velocity) < 0.00001f) co_return;
    co_await eng::nextFrame();
  }
}

REGISTER_COMPONENT(DraggableObjectSpinner,
                   field("renderingCamera", &DraggableObjectSpinner::renderingCamera),
                   field("friction", &DraggableObjectSpinner::friction),
                   field("dragMultiplier", &DraggableObjectSpinner::dragMultiplier),
                   field("velocityMultiplier", &DraggableObjectSpinner::velocityMultiplier),
                   field("velocity", &DraggableObjectSpinner::velocity),
                   field("previousTouchPosition", &DraggableObjectSpinner::previousTouchPosition),
                   field("fingerID", &DraggableObjectSpinner::fingerID))

}  // namespace arbook
