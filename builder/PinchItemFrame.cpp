/*
 * Pinches a framed picture so that the frame doesn't scale along with it. Each pinch takes the
 * frame off, runs PinchItem's step, puts the frame back and derives the depth of the corner pieces
 * from the resulting scale.
 */
#include "builder/PinchItemFrame.h"

#include "builder/ItemGesture.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

namespace {
glm::vec3 scaleOf(const eng::ObjectRef& object) {
  eng::SceneObject* o = object.get();
  return o ? o->transform().localScale() : glm::vec3(1.0f);
}
void setDepth(const eng::ObjectRef& corner, float depth) {
  if (eng::SceneObject* o = corner.get()) {
    glm::vec3 s = o->transform().localScale();
    o->transform().setLocalScale({s.x, s.y, depth});
  }
}
}  // namespace

void PinchItemFrame::Awake() {
  topLeftScale = scaleOf(frameTopLeft);
  topRightScale = scaleOf(frameTopRight);
  bottomLeftScale = scaleOf(frameBottomLeft);
  bottomRightScale = scaleOf(frameBottomRight);
}

void PinchItemFrame::On_PinchIn(const gestures::Gesture& gesture) {
  pinchFramed(gesture, -1);
}

void PinchItemFrame::On_PinchOut(const gestures::Gesture& gesture) {
  pinchFramed(gesture, 1);
}

void PinchItemFrame::pinchFramed(const gestures::Gesture& gesture, float sign) {
  // Stricter than PinchItem: the gesture must also be over this object or a descendant. The
  // selection is still checked inside pinch().
  if (gesture.isOverGui || !touchesObject(gesture, sceneObject())) return;
  eng::SceneObject* frameObject = frame.get();
  // A child would inherit the picture's scale change, so the frame has no parent during the step.
  if (frameObject) frameObject->transform().setParent(nullptr, true);
  pinch(gesture, sign);
  // Runs even when pinch() refused the step; otherwise the frame would stay detached from its
  // picture.
  if (frameObject) frameObject->transform().setParent(&transform(), true);
  SetFrameScale();
}

// A scale of (1.5, 1, 0.2) gives depth 15 to two corners and 10 to the others. Depths are computed
// afresh, so repeated calls don't add up.
void PinchItemFrame::SetFrameScale() {
  const glm::vec3 s = transform().localScale();
  setDepth(frameTopLeft, 10 * s.x);
  setDepth(frameBottomRight, 10 * s.x);
  setDepth(frameTopRight, 10 * s.y);
  setDepth(frameBottomLeft, 10 * s.y);
}

REGISTER_COMPONENT_DERIVED(PinchItemFrame, PinchItem, field("frame", &PinchItemFrame::frame),
                           field("frameTopLeft", &PinchItemFrame::frameTopLeft),
                           field("frameTopRight", &PinchItemFrame::frameTopRight),
                           field("frameBottomLeft", &PinchItemFrame::frameBottomLeft),
                           field("frameBottomRight", &PinchItemFrame::frameBottomRight));

}  // namespace arbook
