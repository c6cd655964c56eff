// Scenario step:
//
//   screenshot FILE
//
// writes the frame drawn last as a PNG of the screen's size (black on the null backend, which
// draws nothing). A relative FILE is taken from the current folder.
#include "platform/engine/Log.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/render/RgbTexture.h"

namespace eng {
namespace {

void screenshotStep(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() != 1) return ctx.fail("screenshot takes FILE");
  const std::string file = args.text(0);
  if (!saveScreenshot(file)) return ctx.fail("screenshot: could not write " + file);
  Log::info("Screenshot written to " + file);
}

}  // namespace

void registerScreenshotScenarioStep() {
  registerScenarioStep("screenshot", screenshotStep);
}

}  // namespace eng
