/*
 * Drives the object's x and z scale from a frame counter that wraps.
 */
#include "explore/scaleLoop.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void scaleLoop::Update() {
  ++counter;
  float step = static_cast<float>(counter / 10);
  transform().setLocalScale({step, 0.1f, step});
  // The frame at 88 still shows 8; restarting from 5 leaves scale 0 for four frames, 6 to 9.
  if (counter > 87) counter = 5;
}

REGISTER_COMPONENT(scaleLoop, field("counter", &scaleLoop::counter))

}  // namespace arbook
