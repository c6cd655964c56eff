/*
 * Derives the world height from the engine clock every frame and keeps x and z, so no error
 * accumulates between frames.
 */
#include "explore/UpAndDown.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {
namespace {

// 0 .. length .. 0, repeating.
float pingPong(float t, float length) {
  if (length <= 0) return 0;
  // Length 1 and t 1.5 leave cycle 1.5, and 1 - |1.5 - 1| gives 0.5, on the way down. A zero
  // length would make fmod return NaN, hence the check above.
  float cycle = std::fmod(std::fabs(t), 2 * length);
  return length - std::fabs(cycle - length);
}

}  // namespace

void UpAndDown::Update() {
  glm::vec3 p = transform().position();
  p.y = pingPong(Speed * eng::Time::time(), max);
  transform().setPosition(p);
}

REGISTER_COMPONENT(UpAndDown, field("Speed", &UpAndDown::Speed), field("max", &UpAndDown::max))

}  // namespace arbook
