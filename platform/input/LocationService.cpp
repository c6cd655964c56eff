#include "platform/input/LocationService.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"

namespace eng {
namespace {

class LocationDevice : public EngineSystem {
 public:
  LocationServiceStatus status = LocationServiceStatus::Stopped;
  // A service starts up over one frame, as a real one reports Initializing first.
  void input() override {
    if (status == LocationServiceStatus::Initializing) status = LocationServiceStatus::Running;
  }
};

LocationDevice* device() {
  return Engine::hasCurrent() ? Engine::current().system<LocationDevice>() : nullptr;
}

}  // namespace

bool LocationService::isEnabledByUser() {
  return device() != nullptr;
}

LocationServiceStatus LocationService::status() {
  LocationDevice* d = device();
  return d ? d->status : LocationServiceStatus::Stopped;
}

void LocationService::start() {
  LocationDevice* d = device();
  if (d &&
      (d->status == LocationServiceStatus::Stopped || d->status == LocationServiceStatus::Failed))
    d->status = LocationServiceStatus::Initializing;
}

void LocationService::stop() {
  if (LocationDevice* d = device()) d->status = LocationServiceStatus::Stopped;
}

void LocationService::reportFailure() {
  if (LocationDevice* d = device(); d && d->status != LocationServiceStatus::Stopped)
    d->status = LocationServiceStatus::Failed;
}

void LocationService::provide(Engine& engine) {
  if (!engine.system<LocationDevice>()) engine.addSystem(std::make_shared<LocationDevice>());
}

}  // namespace eng
