#include "apps/arbook/Backends.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/ar/VisionArBackend.h"
#include "platform/ar/vision/ArEval.h"
#include "platform/dialogs/DesktopDialogs.h"
#include "platform/docviewer/DesktopDocumentViewer.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/permissions/DesktopPermissions.h"

namespace {

// AR: the camera source and field of view come from the configuration; reference features are
// cached beside the user data.
std::shared_ptr<eng::ArBackend> visionBackend(eng::Engine& engine) {
  eng::VisionBackendOptions options;
  options.source = engine.config().value("arCameraSource", std::string("webcam"));
  options.fieldOfView = engine.config().value("arFieldOfView", 60.0);
  options.cacheFolder = engine.dataDir() / "ar-features";
  return std::make_shared<eng::VisionArBackend>(options);
}

// A configured source (a video file, a folder of frames) or a webcam.
bool hasCameraSource(const eng::Engine& engine) {
  return engine.config().contains("arCameraSource") || std::filesystem::exists("/dev/video0");
}

arbook::ar::vision::EvalOptions arEval;

std::filesystem::path defaultMarkerLibrary() {
  const char* content = std::getenv("ARBOOK_CONTENT");
  return std::filesystem::path(content && *content ? content : ARBOOK_SOURCE_DIR "/content") /
         "markers" / "library.json";
}

}  // namespace

void installRealBackends(eng::Engine& engine) {
  // Without a camera there is no AR session: content then stands in front of the view.
  if (hasCameraSource(engine)) eng::installArBackend(engine, visionBackend(engine));
  // Scenarios keep the scripted dialogs, document viewer, permissions and virtual audio every
  // engine starts with.
  eng::installDesktopDialogs(engine);
  eng::installDesktopDocumentViewer(engine);
  eng::installDesktopPermissions(engine, [&engine] { return hasCameraSource(engine); });
  eng::useOpenAlAudio(engine);
}

void installScenarioBackends(eng::Engine& engine) {
  eng::installArBackend(engine, std::make_shared<eng::ScriptedArBackend>());
}

void addToolCommands(CLI::App& app) {
  CLI::App* eval = app.add_subcommand(
      "ar-eval", "run image tracking over a folder of frames or a video and score it");
  eval->add_option("source", arEval.source, "folder of frames, video file or webcam[:N]")
      ->required();
  eval->add_option("--library", arEval.library, "reference library (markers/library.json)");
  eval->add_option("--truth", arEval.truthFile, "truth file: FRAME NAME per line (- for none)");
  eval->add_option("--fov", arEval.fieldOfView, "horizontal field of view in degrees");
  eval->add_option("--cache", arEval.cacheFolder, "feature cache folder");
  eval->add_option("--frames", arEval.maxFrames, "stop after this many frames");
}

int runToolCommand(CLI::App& app) {
  if (app.got_subcommand("ar-eval")) {
    if (arEval.library.empty()) arEval.library = defaultMarkerLibrary();
    arbook::ar::vision::runArEval(arEval, std::cout);
    return 0;
  }
  return 0;
}
