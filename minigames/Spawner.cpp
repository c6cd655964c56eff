/*
 * Runs a chain of cubes: LoadGame places the first and sets the clock, and each hit in
 * OnTriggerEnter destroys the cube and spawns another while Timer::timeFinished is false. New
 * cubes are created in place and later looked up by name, not through a kept reference. The clock
 * is shared with Timer through static members.
 */
#include "minigames/Spawner.h"

#include <algorithm>

#include "minigames/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace arbook {
namespace {

constexpr const char* kMarkerName = "DronesMarker";

// The cube belongs below the marker, wherever the engine put it.
void keepCubeOnMarker() {
  eng::ObjectRef cube = eng::find(kCubeName);
  eng::ObjectRef marker = eng::find(kMarkerName);
  // Update calls this every frame during the game, so the parent is set only when it differs.
  if (cube && marker && cube->transform().parent() != &marker->transform())
    cube->transform().setParent(&marker->transform());
}

}  // namespace

void Spawner::place(glm::vec3 at) {
  if (!target) {
    eng::Log::error("Spawner: no cube template");
    return;
  }
  eng::engine().instantiate(*target, at, glm::quat(1, 0, 0, 0));
  keepCubeOnMarker();
}

void Spawner::LoadGame() {
  place(kFirstCube);
  startTimer = true;
  Timer::time = Timer::kGameSeconds;
}

float Spawner::between(float a, float b) {
  // The distribution requires its lower bound first; sorting lets a range entered as 5 and -5 work
  // like -5 to 5.
  std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
  return d(random_);
}

void Spawner::Spawn() {
  place({between(minRangeX, maxRangeX), between(minRangeY, maxRangeY),
         between(minRangeZ, maxRangeZ)});
}

void Spawner::Update() {
  if (!Timer::timeFinished) keepCubeOnMarker();
}

void Spawner::OnTriggerEnter(eng::Collider& other) {
  if (other.tag() != tagName) return;
  if (destroy) destroy->play();
  if (eng::ObjectRef cube = eng::find(kCubeName)) {
    if (cube->destroyed()) return;  // hit twice in one step: one cube, one hit
    eng::destroy(cube);
  }
  // Stays false after the last hit, when the time is up and no new cube follows.
  hasSpawned = false;
  if (!Timer::timeFinished) {
    Spawn();
    hasSpawned = true;
  }
}

REGISTER_COMPONENT(Spawner, field("target", &Spawner::target), field("tagName", &Spawner::tagName),
                   field("minRangeX", &Spawner::minRangeX), field("maxRangeX", &Spawner::maxRangeX),
                   field("minRangeY", &Spawner::minRangeY), field("maxRangeY", &Spawner::maxRangeY),
                   field("minRangeZ", &Spawner::minRangeZ), field("maxRangeZ", &Spawner::maxRangeZ),
                   field("hasSpawned", &Spawner::hasSpawned), field("destroy", &Spawner::destroy),
                   handler("LoadGame", &Spawner::LoadGame), handler("Spawn", &Spawner::Spawn))

}  // namespace arbook
