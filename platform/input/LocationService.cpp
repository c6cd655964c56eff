/*
 * Models a location service as a small state machine inside an engine system. The static calls
 * find the device in the current engine and change its status, and the engine's input phase
 * completes a start. Without a device, status reads Stopped and the other calls have no effect.
 */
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

LocationDevice* locationDevice() {
  return Engine::hasCurrent() ? Engine::current().system<LocationDevice>() : nullptr;
}

}  // namespace

bool LocationService::isEnabledByUser() {
  return locationDevice() != nullptr;
}

LocationServiceStatus LocationService::status() {
  LocationDevice* d = locationDevice();
  return d ? d->status : LocationServiceStatus::Stopped;
}

void LocationService::start() {
  LocationDevice* d = locationDevice();
  // Starting a service that is Initializing or Running is ignored, so a repeated start does not
  // throw it back to Initializing.
  if (d &&
      (d->status == LocationServiceStatus::Stopped || d->status == LocationServiceStatus::Failed))
    d->status = LocationServiceStatus::Initializing;
}

void LocationService::stop() {
  if (LocationDevice* d = locationDevice()) d->status = LocationServiceStatus::Stopped;
}

void LocationService::reportFailure() {
  // A stopped service has nothing to fail at, so it stays Stopped.
  if (LocationDevice* d = locationDevice(); d && d->status != LocationServiceStatus::Stopped)
    d->status = LocationServiceStatus::Failed;
}

void LocationService::provide(Engine& engine) {
  // A device already there is kept with its status, so providing twice does not reset a running
  // service.
  if (!engine.system<LocationDevice>()) engine.addSystem(std::make_shared<LocationDevice>());
}

}  // namespace eng
