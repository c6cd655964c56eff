/*
 * Keeps a simulated gyroscope as an engine system and answers the static Gyroscope calls from it.
 * Calls without an engine argument look the device up in the current engine through gyroscope(),
 * while provide and remove act on the engine they are given. With no engine, no device or a
 * removed one, reads give false or a zero quaternion and writes do nothing. A scenario step drives
 * the same calls from a script.
 */
#include "platform/input/Gyroscope.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/ScenarioRunner.h"

namespace eng {
namespace {

// The sensor of one engine; its presence in the engine's systems is the device's gyroscope.
class GyroscopeDevice : public EngineSystem {
 public:
  // Cleared by remove instead of taking the system out of the engine; gyroscope() then hides the
  // device until provide sets it again.
  bool present = true;
  bool enabled = false;
  glm::quat attitude{0.0f, 0.0f, 0.0f, 0.0f};
};

GyroscopeDevice* gyroscope() {
  if (!Engine::hasCurrent()) return nullptr;
  GyroscopeDevice* d = Engine::current().system<GyroscopeDevice>();
  return d && d->present ? d : nullptr;
}

}  // namespace

bool Gyroscope::isPresent() {
  return gyroscope() != nullptr;
}

bool Gyroscope::enabled() {
  GyroscopeDevice* d = gyroscope();
  return d && d->enabled;
}

void Gyroscope::setEnabled(bool enabled) {
  if (GyroscopeDevice* d = gyroscope()) d->enabled = enabled;
}

glm::quat Gyroscope::attitude() {
  GyroscopeDevice* d = gyroscope();
  return d ? d->attitude : glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
}

std::string Gyroscope::attitudeText() {
  glm::quat q = attitude();
  char text[96];
  // The text puts w last although glm's constructor takes it first: quat(1, 0, 0, 0) prints as
  // (0.0, 0.0, 0.0, 1.0).
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f, %.1f)", q.x, q.y, q.z, q.w);
  return text;
}

void Gyroscope::provide(Engine& engine) {
  if (GyroscopeDevice* d = engine.system<GyroscopeDevice>())
    d->present = true;
  else
    engine.addSystem(std::make_shared<GyroscopeDevice>());
}

void Gyroscope::remove(Engine& engine) {
  if (GyroscopeDevice* d = engine.system<GyroscopeDevice>()) {
    // Resetting the readings as well means that a device provided again starts disabled and at
    // zero.
    d->present = false;
    d->enabled = false;
    d->attitude = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  }
}

void Gyroscope::setAttitude(glm::quat attitude) {
  if (GyroscopeDevice* d = gyroscope()) d->attitude = attitude;
}

}  // namespace eng

// Scenario step: `gyroscope present`, `gyroscope absent`, `gyroscope attitude X Y Z W`.
namespace eng {

void registerGyroscopeScenarioStep() {
  eng::registerScenarioStep(
      "gyroscope", [](eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
        std::string what = args.size() > 0 ? args.text(0) : "";
        if (what == "present") {
          eng::Gyroscope::provide(ctx.engine());
        } else if (what == "absent") {
          eng::Gyroscope::remove(ctx.engine());
        } else if (what == "attitude" && args.size() == 5) {
          // The step names W last but glm::quat takes it first, so argument 4 leads. The count of
          // 5 includes the word attitude itself.
          eng::Gyroscope::setAttitude(
              glm::quat(static_cast<float>(args.number(4)), static_cast<float>(args.number(1)),
                        static_cast<float>(args.number(2)), static_cast<float>(args.number(3))));
        } else {
          ctx.fail("gyroscope: expected present, absent or attitude X Y Z W");
        }
      });
}

}  // namespace eng
