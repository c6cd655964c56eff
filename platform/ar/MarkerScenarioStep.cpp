// Scenario step `marker NAME STATE [x y z [qx qy qz qw]]`: the scripted AR session sees the image
// NAME with state none, limited or tracking (or 0, 1, 2) at that pose in session space, from the
// next frame on.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/engine/ScenarioRunner.h"

namespace eng {
namespace {

bool parseState(const std::string& word, TrackingState& state) {
  for (const auto& [name, value] : EnumTraits<TrackingState>::entries)
    if (word == name || word == std::to_string(int(value))) {
      state = value;
      return true;
    }
  return false;
}

void markerStep(ScenarioContext& ctx, const ScenarioArgs& args) {
  ArSystem* system = ctx.engine().system<ArSystem>();
  auto* scripted = system ? dynamic_cast<ScriptedArBackend*>(system->backend()) : nullptr;
  if (!scripted) return ctx.fail("marker: this run has no scripted AR session");
  if (args.size() != 2 && args.size() != 5 && args.size() != 9)
    return ctx.fail("marker: expected NAME STATE [x y z [qx qy qz qw]]");
  TrackingState state;
  if (!parseState(args.word(1), state))
    return ctx.fail("marker: unknown tracking state " + args.word(1));
  glm::vec3 position(0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  try {
    if (args.size() >= 5)
      position = {float(args.number(2)), float(args.number(3)), float(args.number(4))};
    if (args.size() == 9)
      rotation = glm::quat(float(args.number(8)), float(args.number(5)), float(args.number(6)),
                           float(args.number(7)));
  } catch (const std::exception& e) {
    return ctx.fail(std::string("marker: ") + e.what());
  }
  if (glm::length(rotation) < 1e-6f) return ctx.fail("marker: the rotation is not a quaternion");
  scripted->report(args.text(0), state, position, rotation);
}

}  // namespace

void registerMarkerScenarioStep() {
  ::eng::registerScenarioStep("marker", markerStep);
}

}  // namespace eng
