#pragma once
// What the builder's gesture components ask of a gesture: whether it touches their object (the
// object under the finger is it or one of its descendants).
#include "platform/engine/SceneObject.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

inline bool touchesObject(const gestures::Gesture& gesture, const eng::SceneObject& object) {
  for (const eng::SceneObject* at = gesture.pickedObject.get(); at; at = at->parentObject())
    if (at == &object) return true;
  return false;
}

// The gesture was made over this very object, not one of its descendants.
inline bool touchesExactly(const gestures::Gesture& gesture, const eng::SceneObject& object) {
  return gesture.pickedObject.get() == &object;
}

}  // namespace arbook
