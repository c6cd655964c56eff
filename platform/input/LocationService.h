#pragma once
// The device location service: whether the device offers one, and its state. Nothing in the app
// reads positions yet; cameras start and stop the service as the device's rules ask. A headless
// engine has none unless a test or scenario provides one.
namespace eng {

class Engine;

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationService {
  static bool isEnabledByUser();  // the device offers a location service
  static LocationServiceStatus status();
  // Starting moves a present, stopped or failed service to Initializing, and to Running on the
  // next frame.
  static void start();
  static void stop();

  // Feeding, for backends, tests and scenarios.
  static void provide(Engine& engine);
  // A started service that cannot get a position fails.
  static void reportFailure();
};

}  // namespace eng
