#pragma once
// The device gyroscope: whether one is present, whether it is enabled, and its attitude (the
// device's orientation as a quaternion, components as the sensor reports them). A headless engine
// has none unless a test or scenario provides one; a desktop has none.
//
//   if (Gyroscope::isPresent()) { Gyroscope::setEnabled(true); q = Gyroscope::attitude(); }
//   Gyroscope::provide(engine);                         // tests: a gyroscope that reads zero
//   Gyroscope::setAttitude(glm::quat(w, x, y, z));      // tests: what the sensor delivers next
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace eng {

class Engine;

struct Gyroscope {
  static bool isPresent();
  static bool enabled();
  static void setEnabled(bool enabled);
  // The attitude while present; all four components 0 until the sensor delivers data.
  static glm::quat attitude();
  // The sensor's reading as text, "(x, y, z, w)" with one decimal place.
  static std::string attitudeText();

  // Feeding, for backends, tests and scenarios.
  static void provide(Engine& engine);
  static void remove(Engine& engine);
  static void setAttitude(glm::quat attitude);
};

}  // namespace eng
