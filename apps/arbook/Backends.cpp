/*
 * Supplies an engine with its backends and carries the ar-eval tool. A real run gets camera
 * tracking only when hasCameraSource finds a source, then desktop services, audio and a renderer;
 * a scenario gets the scripted AR backend and, on request, the offscreen renderer. The tool half
 * works through two file-level option objects: addToolCommands binds command line options to them,
 * parsing fills them, and runToolCommand reads and completes them, so the three steps must come in
 * that order.
 */
#include "apps/arbook/Backends.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/ar/VisionArBackend.h"
#include "platform/ar/vision/ArEval.h"
#include "platform/ar/vision/ReferenceLibraryFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/dialogs/DesktopDialogs.h"
#include "platform/dialogs/DialogOverlay.h"
#include "platform/docviewer/DesktopDocumentViewer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/permissions/DesktopPermissions.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/egl/OffscreenRenderer.h"
#include "platform/render/sdl/WindowRenderer.h"
#include "tools/ar_eval/EvalSet.h"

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
  // The configuration entry counts whatever its value; without one, the first Linux video device
  // node decides. The test is made anew at each call.
  return engine.config().contains("arCameraSource") || std::filesystem::exists("/dev/video0");
}

// These outlive addToolCommands because CLI11 keeps references to the bound variables and writes
// to them later, while parsing.
arbook::ar::vision::EvalOptions arEval;
struct {
  bool generate = false;
  arbook::tools::evalset::EvalSetOptions set;
  std::filesystem::path keep;
  int extraPictures = 0;
} arEvalSet;

// An empty ARBOOK_CONTENT counts as unset. With /srv/book the result is
// /srv/book/markers/library.json. The global --content option plays no part here; --library names
// another file.
std::filesystem::path defaultMarkerLibrary() {
  const char* content = std::getenv("ARBOOK_CONTENT");
  return std::filesystem::path(content && *content ? content : ARBOOK_SOURCE_DIR "/content") /
         "markers" / "library.json";
}

}  // namespace

// Call this before the first scene loads: marker components ask for an AR session once, in Start,
// and choose their placement from the answer.
void installRealBackends(eng::Engine& engine) {
  // Without a camera there is no AR session: content then stands in front of the view.
  if (hasCameraSource(engine)) eng::installArBackend(engine, visionBackend(engine));
  // Scenarios keep the scripted dialogs, document viewer, permissions and virtual audio every
  // engine starts with.
  eng::installDesktopDialogs(engine);
  eng::installDesktopDocumentViewer(engine);
  // The lambda repeats the camera test whenever it is called, so a webcam plugged in later changes
  // this answer, while the AR backend above was chosen once. It holds the engine by reference.
  eng::installDesktopPermissions(engine, [&engine] { return hasCameraSource(engine); });
  eng::useOpenAlAudio(engine);
  installRenderer(engine);
}

// A window where there is a display; drawn offscreen otherwise, so that screen captures hold what
// a reader would see.
void installRenderer(eng::Engine& engine) {
  const bool headless = engine.headless();
  if (!headless) {
    eng::WindowOptions window;
    window.width = engine.screen().width;
    window.height = engine.screen().height;
    window.overlayPress = [](glm::vec2 point) { return eng::pressDialogOverlay(point); };
    // A window that fails to open is no error: control falls through to the offscreen renderer,
    // the path a headless run takes. `window` has been moved from and must not be read below.
    if (eng::openWindow(engine, std::move(window))) return;
  }
  if (eng::useOffscreenRenderer(engine)) {
    eng::Log::info("arbook: drawing offscreen, " + std::to_string(engine.screen().width) + "x" +
                   std::to_string(engine.screen().height));
  }
}

void installScenarioBackends(eng::Engine& engine, bool draw) {
  eng::installArBackend(engine, std::make_shared<eng::ScriptedArBackend>());
  // The short circuit matters: without `draw` no renderer is created. A failure is only logged,
  // and the scenario still runs.
  if (draw && !eng::useOffscreenRenderer(engine))
    eng::Log::error("arbook: cannot draw offscreen, the scenario's screenshots stay black");
}

void addToolCommands(CLI::App& app) {
  CLI::App* eval = app.add_subcommand(
      "ar-eval", "run image tracking over a folder of frames or a video and score it");
  // Not marked required, since --generate can take its place; runToolCommand checks that one of
  // the two was given.
  eval->add_option("source", arEval.source, "folder of frames, video file or webcam[:N]");
  eval->add_flag("--generate", arEvalSet.generate,
                 "make the evaluation set (into a temporary folder) and score it");
  eval->add_option("--seed", arEvalSet.set.seed, "seed of the generated set");
  eval->add_option("--share", arEvalSet.set.share, "share of the full generated set (0-1]");
  eval->add_option("--threads", arEvalSet.set.threads, "threads making the set");
  eval->add_option("--keep", arEvalSet.keep, "make the set in this folder and keep it");
  eval->add_option("--extra-pictures", arEvalSet.extraPictures,
                   "pictures that are no page, added to the library");
  // The exclamation mark makes --summary store false in the same variable that --per-frame sets to
  // true.
  eval->add_flag("--per-frame,!--summary", arEval.perFrame,
                 "a line per frame (default) or the summary only");
  eval->add_option("--library", arEval.library, "reference library (markers/library.json)");
  eval->add_option("--truth", arEval.truthFile, "truth file: FRAME NAME per line (- for none)");
  eval->add_option("--fov", arEval.fieldOfView, "horizontal field of view in degrees");
  eval->add_option("--cache", arEval.cacheFolder, "feature cache folder");
  eval->add_option("--frames", arEval.maxFrames, "stop after this many frames");
}

int runToolCommand(CLI::App& app) {
  if (app.got_subcommand("ar-eval")) {
    if (arEval.library.empty()) arEval.library = defaultMarkerLibrary();
    // Names run Other0, Other1 and so on; zero or a negative count adds none. This comes before
    // the branch, so both modes get the extra pictures.
    for (int n = 0; n < arEvalSet.extraPictures; ++n)
      arEval.extraImages.push_back(
          {"Other" + std::to_string(n), arbook::tools::evalset::otherPicture(n), 0.19});
    if (!arEvalSet.generate) {
      // Parsing is over by now, so this exception reaches the handler in main, which prints it and
      // returns 2.
      if (arEval.source.empty()) throw CLI::ValidationError("ar-eval", "a source or --generate");
      arbook::ar::vision::runArEval(arEval, std::cout);
      return 0;
    }
    // The set is made from the library's own pages; the extra pictures are passed to the
    // evaluation alone.
    std::vector<arbook::tools::evalset::EvalPage> pages;
    for (const auto& image : arbook::ar::vision::loadReferenceLibrary(arEval.library))
      pages.push_back({image.name, image.picture});
    // The process id keeps two runs at the same time apart: process 4321 writes to
    // arbook-ar-eval-4321.
    const std::filesystem::path folder = arEvalSet.keep.empty()
                                             ? std::filesystem::temp_directory_path() /
                                                   ("arbook-ar-eval-" + std::to_string(::getpid()))
                                             : arEvalSet.keep;
    const int frames = arbook::tools::evalset::writeEvalSet(pages, folder, arEvalSet.set);
    std::cout << "made " << frames << " frames in " << folder.string() << "\n";
    // A source or truth file given on the command line is dropped here, because the set just made
    // is what gets scored.
    arEval.source = folder.string();
    arEval.truthFile.clear();
    arbook::ar::vision::runArEval(arEval, std::cout);
    // Only the temporary folder is deleted; one named with --keep stays.
    if (arEvalSet.keep.empty()) std::filesystem::remove_all(folder);
    return 0;
  }
  return 0;
}
