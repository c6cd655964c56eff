/*
 * Puts up targets at random places on the plane y = 0 and stores how many there have been. Other
 * components ask for one through the "CreateTarget" message, as destroyTarget does after a hit.
 */
#include "minigames/targetSpawner.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void targetSpawner::CreateTarget() {
  if (!target) {
    eng::Log::error("targetSpawner: no target template");
    return;
  }
  // The distribution needs its lower bound first, so bounds given the wrong way round are swapped:
  // 5 and -5 act as -5 to 5.
  std::uniform_real_distribution<float> place(std::min(min, max), std::max(min, max));
  float x = place(random_), z = place(random_);
  eng::Transform* parent = marker ? &marker->transform() : nullptr;
  eng::engine().instantiate(*target, glm::vec3(x, 0, z), glm::quat(1, 0, 0, 0), parent);
  targetCount += 1;
  // Stored after every target, so the setting keeps up with the count.
  eng::Settings::setInt(kRecordKey, targetCount);
}

void targetSpawner::Seed(int seed) {
  // The same seed and bounds give the same sequence of places again; a negative seed wraps to an
  // unsigned value.
  random_.seed(static_cast<std::mt19937::result_type>(seed));
}

REGISTER_COMPONENT(targetSpawner, field("marker", &targetSpawner::marker),
                   field("target", &targetSpawner::target), field("min", &targetSpawner::min),
                   field("max", &targetSpawner::max),
                   field("targetCount", &targetSpawner::targetCount),
                   handler("CreateTarget", &targetSpawner::CreateTarget),
                   handler("Seed", &targetSpawner::Seed))

}  // namespace arbook
