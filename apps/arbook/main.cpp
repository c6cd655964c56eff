// arbook: the book companion app and its tools.
//   arbook run [--headless] [--seconds N] [--until-scene NAME] [--screenshot FILE]
//   arbook scenario FILE [--draw]
//   arbook components
// Global options: --content DIR, --data DIR, --config FILE.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "analytics/Module.h"
#include "app/Module.h"
#include "app/shared/Module.h"
#include "apps/arbook/Backends.h"
#include "ar/Module.h"
#include "audio/Module.h"
#include "battle/Module.h"
#include "builder/Module.h"
#include "explore/Module.h"
#include "lan/Module.h"
#include "minigames/Module.h"
#include "platform/animation/Module.h"
#include "platform/ar/Module.h"
#include "platform/audio/Module.h"
#include "platform/dialogs/Module.h"
#include "platform/docviewer/Module.h"
#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/gestures/Module.h"
#include "platform/ik/Module.h"
#include "platform/input/Module.h"
#include "platform/net/Module.h"
#include "platform/permissions/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RgbTexture.h"
#include "platform/ui/Module.h"
#include "platform/web/Module.h"
#include "quiz/Module.h"
#include "snapshots/Module.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// The global options as typed. An empty string means the option was not given, and the default is
// worked out where the value is used.
struct CommonOptions {
  std::string content;
  std::string data;
  std::string config;
};

fs::path defaultContent() {
  if (const char* env = std::getenv("ARBOOK_CONTENT"); env && *env) return env;
  return fs::path(ARBOOK_SOURCE_DIR) / "content";
}

// The first variable that is set and not empty wins: XDG_DATA_HOME=/x gives /x/arbook, else
// HOME=/home/me gives /home/me/.local/share/arbook. The temporary folder serves accounts with
// neither.
fs::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "arbook";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "arbook";
  return fs::temp_directory_path() / "arbook";
}

// Turns the empty string of an option not given into "no value", so that loadAppConfig can tell it
// from a path.
std::optional<fs::path> optionalPath(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return fs::path(s);
}

// Headless by default, which is what scenarios rely on; runApp passes its own choice.
EngineOptions engineOptions(const CommonOptions& common, fs::path dataDir,
                            std::unique_ptr<Clock> clock, bool headless = true) {
  EngineOptions options;
  options.headless = headless;
  options.contentDir = common.content.empty() ? defaultContent() : fs::path(common.content);
  options.dataDir = std::move(dataDir);
  // Reads contentDir, so it must follow the assignment above.
  options.config = loadAppConfig(options.contentDir, optionalPath(common.config));
  options.clock = std::move(clock);
  return options;
}

int runApp(const CommonOptions& common, bool headless, double seconds,
           const std::string& untilScene, const std::string& screenshot) {
  // With neither an X11 nor a Wayland display the run becomes headless by itself. Changing the
  // variable here also brings in the default limits below.
  if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) headless = true;
  fs::path data = common.data.empty() ? defaultDataDir() : fs::path(common.data);
  Engine engine(engineOptions(common, data, std::make_unique<SteadyClock>(), headless));
  installRealBackends(engine);
  // Logged after the backends are installed, since the drawing backend's name is only known then.
  Log::info(std::string("arbook: ") + (engine.headless() ? "headless" : "desktop") +
            " run, content " + engine.contentDir().string() + ", data " + data.string() +
            ", drawing " +
            (RenderSystem::current() ? RenderSystem::current()->backend().name() : "nothing"));
  // A headless run with no limit of its own stops at the main menu or after a while, so that it
  // ends on a machine with nobody to close it.
  std::string stopScene = untilScene;
  // A plain `run --headless` thus ends at Root_Menu or after 30 seconds, whichever comes first,
  // unless the configuration says otherwise. Giving either limit on the command line leaves both
  // as given.
  if (headless && seconds <= 0 && stopScene.empty()) {
    stopScene = engine.config().value("headlessStopScene", std::string("Root_Menu"));
    seconds = engine.config().value("headlessSeconds", 30.0);
  }
  std::string first = engine.config().value("firstScene", std::string("Splash"));
  if (!engine.loadSceneNow(first)) return 1;
  // Taken after the first scene has loaded, so loading time does not count towards `seconds`.
  const auto start = std::chrono::steady_clock::now();
  while (!engine.quitRequested()) {
    auto frameStart = std::chrono::steady_clock::now();
    engine.frame();
    // Tested after the frame, so at least one frame has run in the stop scene's session before the
    // loop ends, and a screenshot has something to show.
    if (!stopScene.empty() && engine.activeSceneName() == stopScene) {
      Log::info("arbook: reached scene \"" + stopScene + "\"");
      break;
    }
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Zero or less means no time limit.
    if (seconds > 0 && elapsed >= seconds) break;
    // The floor of 1 keeps a zero or negative target rate from dividing by zero below.
    int fps = std::max(1, Time::targetFrameRate());
    // The wait is measured from the start of the frame, so work counts as part of it: at 60 fps
    // the period is 16666 microseconds, and a frame that took 10000 sleeps for about 6666. A frame
    // that overran does not sleep, and the lost time is not made up, because the next frame takes
    // a new start.
    std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / fps));
  }
  // The last frame drawn, as the reader saw it at the end.
  if (!screenshot.empty() && saveScreenshot(screenshot))
    Log::info("arbook: screenshot " + screenshot);
  // Reached from each way out of the loop, including the scene and time limits, which are kept
  // here and not by the engine.
  engine.quitApplication();
  return 0;
}

// Returns 2 when the file cannot be read, 1 when the scenario reports failures and 0 otherwise.
// The file is opened first, so a bad path ends the call before an engine is built.
int runScenarioFile(const CommonOptions& common, const std::string& file, bool draw) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read scenario " << file << "\n";
    return 2;
  }
  fs::path data;
  bool temporary = common.data.empty();
  // Without --data each run gets a folder of its own, named from the clock's tick count, so
  // settings stored by one scenario do not reach the next. A folder the user named is used as it
  // is and kept.
  if (temporary) {
    data = fs::temp_directory_path() /
           ("arbook-scenario-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  } else {
    data = common.data;
  }
  // Declared outside the block so that it survives the engine: the closing brace destroys the
  // engine before its data folder is removed.
  int failures;
  {
    // The variable only has to exist; even an empty value turns the echo on, unlike
    // ARBOOK_CONTENT, where empty counts as unset.
    Log::setEcho(std::getenv("ARBOOK_SCENARIO_ECHO") != nullptr);
    Engine engine(engineOptions(common, data, std::make_unique<SimulatedClock>()));
    installScenarioBackends(engine, draw);
    failures = runScenario(engine, in, std::cout);
  }
  if (temporary) {
    // The error_code overload does not throw on a file system error, so a failed clean-up leaves
    // the scenario's result as the exit code.
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  return failures == 0 ? 0 : 1;
}

// Works from the registry alone, with no engine, so registerModules must have run. A field with no
// entry in the class defaults is printed with "?" as its value.
int printComponents() {
  for (const ClassInfo* info : Registry::instance().all()) {
    std::cout << info->name;
    if (!info->baseName.empty()) std::cout << " : " << info->baseName;
    std::cout << "\n";
    Json defaults = Registry::defaults(*info);
    for (const FieldInfo* f : info->allFields())
      std::cout << "  field " << f->name << " : " << f->type << " = "
                << (defaults.contains(f->name) ? defaults[f->name].dump() : "?") << "\n";
    for (const HandlerInfo* h : info->allHandlers()) {
      std::cout << "  handler " << h->name << "(";
      for (std::size_t i = 0; i < h->argTypes.size(); ++i)
        std::cout << (i ? ", " : "") << h->argTypes[i];
      std::cout << ")\n";
    }
  }
  return 0;
}

// Every module the app is made of. The kits first, in frame order, so that systems sharing a
// frame phase run as listed (input before the UI, the UI before gestures, animation before IK).
void registerModules() {
  using namespace arbook::modules;
  registerPlatformInput();
  registerPlatformPhysics();
  registerPlatformAnimation();
  registerPlatformAudio();
  registerPlatformWeb();
  registerPlatformUi();
  registerPlatformGestures();
  registerPlatformIk();
  registerPlatformNet();
  registerPlatformAr();
  registerPlatformDialogs();
  registerPlatformDocviewer();
  registerPlatformPermissions();
  registerAppShared();
  registerAudio();
  registerAr();
  registerExplore();
  registerBattle();
  registerLan();
  registerQuiz();
  registerMinigames();
  registerSnapshots();
  registerAnalytics();
  registerBuilder();
  registerApp();
}

}  // namespace

// Modules are registered before anything else, because the component listing and the scenes both
// depend on the registry. The option variables are bound by reference and stay in scope until the
// chosen command returns.
int main(int argc, char** argv) {
  registerModules();
  CLI::App app{"arbook: the book companion app"};
  // Exactly one subcommand is accepted, which the chain of tests at the end relies on.
  app.require_subcommand(1);
  app.fallthrough();  // global options may follow the subcommand
  CommonOptions common;
  app.add_option("--content", common.content, "content folder");
  app.add_option("--data", common.data, "user data folder (stored settings, persistent files)");
  app.add_option("--config", common.config, "configuration file");

  bool headless = false;
  double seconds = 0;
  std::string untilScene;
  CLI::App* run = app.add_subcommand("run", "start the app");
  run->add_flag("--headless", headless, "no window");
  run->add_option("--seconds", seconds, "stop after this many seconds");
  run->add_option("--until-scene", untilScene, "stop once this scene is active");
  std::string screenshot;
  run->add_option("--screenshot", screenshot, "write the last frame as a PNG when the run ends");

  std::string scenarioFile;
  CLI::App* scenario = app.add_subcommand("scenario", "run a scripted headless session");
  scenario->add_option("file", scenarioFile, "scenario file")->required();
  bool drawScenario = false;
  scenario->add_flag("--draw", drawScenario,
                     "draw offscreen, so that its screenshot steps show what a reader would see");

  CLI::App* components =
      app.add_subcommand("components", "list component classes, fields and handlers");

  addToolCommands(app);
  // The macro returns from main by itself on --help or a bad argument, with CLI11's exit code, so
  // the code below sees only a successful parse.
  CLI11_PARSE(app, argc, argv);
  try {
    if (*run) return runApp(common, headless, seconds, untilScene, screenshot);
    if (*scenario) return runScenarioFile(common, scenarioFile, drawScenario);
    if (*components) return printComponents();
    // One subcommand is certain and the three above are ruled out, so it is one that
    // addToolCommands registered.
    return runToolCommand(app);
  } catch (const std::exception& e) {
    std::cerr << "arbook: " << e.what() << "\n";
    return 2;
  }
}
