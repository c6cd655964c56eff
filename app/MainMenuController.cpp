/*
 * Awake gathers what the menu needs (fader, words, AR root, platform), and Start then switches the
 * AR children off and begins the search for the instructions. Button handlers start routines or
 * open an address, and both PDF files go through copyAndOpenDocument, which copies before it
 * opens. The free sample waits for an alert's answer, which returns through the listener held
 * between OnEnable and OnDisable. Leaving the menu is a fade followed by Go.
 */
#include "app/MainMenuController.h"

#include <cctype>
#include <fstream>
#include <span>

#include "app/LocalizedWord.h"
#include "app/shared/SceneFader.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/docviewer/DocumentViewer.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/web/WebRequest.h"

namespace arbook {

namespace {

// Takes letters, digits, dots and underscores, with no dot at either end: "com.example.app"
// passes, "com.example." and "my-app" fail. The empty test comes first because front() and back()
// need at least one character.
bool isPackageName(const std::string& id) {
  if (id.empty() || id.front() == '.' || id.back() == '.') return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
  return true;
}

// The persistent AR root: a copy that came with this scene and is on its way out does not count.
eng::ObjectRef findARRoot(const std::string& name) {
  for (eng::SceneObject* root : eng::engine().roots())
    if (root->name() == name && !root->destroyed()) return root->ref();
  return {};
}

bool writeFile(const std::filesystem::path& file, std::span<const std::byte> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so this test catches that too.
  return static_cast<bool>(out);
}

}  // namespace

// The strings are taken by value because the routine resumes after its caller has moved on;
// references could dangle across co_await.
eng::Routine copyAndOpenDocument(std::string address, std::string fileName) {
  eng::WebRequest request = eng::WebRequest::get(address);
  co_await request;
  if (!request.error().empty()) {
    eng::Log::info(request.error());
    co_return;
  }
  const std::filesystem::path file = eng::Application::persistentDataPath() / fileName;
  // Truncates an earlier copy of the same name, so the viewer gets the new content.
  if (!writeFile(file, request.bytes())) {
    eng::Log::error("Could not write " + file.string());
    co_return;
  }
  eng::DocumentViewer::OpenContent(file);
}

void MainMenuController::Awake() {
  fader = alphaTweenTagged("Fader");
  CurrentCountry = eng::Settings::getString("CountryCode");
  importtriggers = localizedWord("importtriggers");
  ok = localizedWord("ok");
  bookpage = localizedWord("bookpage");
  ARCamera = findARRoot(ARCameraName);
  if (eng::engine().activeSceneName() == kMenuScene) {
    // Set before Start, since findInstructions builds the file name from it.
    platform = "Android";
    if (eng::SceneObject* demo = DemoButtonAndroid.get()) demo->setActive(true);
  }
}

void MainMenuController::Start() {
  setARRootChildrenActive(false);
  // The fallback address, in use until a pass succeeds and kept if none does.
  localizedInstructions = instructionsPath;
  startRoutine(findInstructions());
}

void MainMenuController::OnEnable() {
  // The callback holds `this`, so OnDisable has to stop the listener.
  alerts_.listen([this](const std::string& title) { OnAlertButtonClicked(title); });
}

void MainMenuController::OnDisable() {
  alerts_.stop();
}

void MainMenuController::setARRootChildrenActive(bool active) {
  eng::SceneObject* root = ARCamera.get();
  if (!root) return;
  // Just the direct children are switched; the root stays as it is.
  for (eng::Transform* child : root->transform().children()) child->sceneObject().setActive(active);
}

eng::Routine MainMenuController::findInstructions() {
  const std::string language = eng::Device::language();
  const std::string file = "/Instructions" + platform + ".pdf";
  // With "French", "FR" and "Android" the passes try French/FR/InstructionsAndroid.pdf,
  // French/Default/InstructionsAndroid.pdf and English/Default/InstructionsAndroid.pdf.
  const std::string passes[] = {language + "/" + CurrentCountry + file,
                                language + "/Default" + file, "English/Default" + file};
  std::string lastError;
  for (const std::string& relative : passes) {
    const std::string address = eng::WebRequest::packagedAssetUrl(relative);
    eng::WebRequest request = eng::WebRequest::get(address);
    co_await request;
    if (request.error().empty()) {
      localizedInstructions = address;
      co_return;
    }
    // A miss is expected on the way, so an error is logged only after the last pass fails.
    lastError = request.error();
  }
  eng::Log::info(lastError);
}

void MainMenuController::OnInstructions() {
  startRoutine(openInstructions());
}

eng::Routine MainMenuController::openInstructions() {
  co_await eng::waitSeconds(kInstructionsDelay);
  // The address is read after the delay, so a search that ends in the meantime still counts.
  co_await copyAndOpenDocument(localizedInstructions, kInstructions);
}

void MainMenuController::OnDemo() {
  // The title's trailing space is part of the match in OnAlertButtonClicked; change both together.
  eng::NativeDialogs::showAlert("", bookpage, ok + " ");
}

void MainMenuController::OnAlertButtonClicked(const std::string& buttonTitle) {
  // Alerts are told apart by button title alone, so a button titled plain `ok` doesn't open the
  // sample.
  if (buttonTitle == ok + " ") startRoutine(openFreeSample());
}

eng::Routine MainMenuController::openFreeSample() {
  co_await copyAndOpenDocument(eng::WebRequest::packagedAssetUrl(kFreeSample), kFreeSample);
}

std::string MainMenuController::storeAddress() {
  const std::string id = eng::engine().config().value("storePackageId", std::string());
  // A missing configuration entry arrives here as "" and is refused as well.
  if (!isPackageName(id)) {
    eng::Log::error("No store page: \"storePackageId\" is not a package name (\"" + id + "\")");
    return "";
  }
  return kStorePrefix + id;
}

void MainMenuController::OnOtherApps() {
  const std::string address = storeAddress();
  if (!address.empty()) eng::DocumentViewer::OpenAddress(address);
}

void MainMenuController::OnLoadScene() {
  // "Go" must match the handler name registered below.
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "Go");
}

void MainMenuController::Go() {
  // Undoes the switch-off from Start before the AR scene is loaded.
  setARRootChildrenActive(true);
  eng::engine().loadSceneAsync(SceneToLoad);
}

REGISTER_COMPONENT(MainMenuController, field("fader", &MainMenuController::fader),
                   field("SceneToLoad", &MainMenuController::SceneToLoad),
                   field("CurrentCountry", &MainMenuController::CurrentCountry),
                   field("localizedInstructions", &MainMenuController::localizedInstructions),
                   field("instructionsPath", &MainMenuController::instructionsPath),
                   field("ok", &MainMenuController::ok),
                   field("platform", &MainMenuController::platform),
                   field("DemoButtonAndroid", &MainMenuController::DemoButtonAndroid),
                   field("ARCamera", &MainMenuController::ARCamera),
                   field("ARCameraName", &MainMenuController::ARCameraName),
                   handler("OnLoadScene", &MainMenuController::OnLoadScene),
                   handler("Go", &MainMenuController::Go),
                   handler("OnInstructions", &MainMenuController::OnInstructions),
                   handler("OnDemo", &MainMenuController::OnDemo),
                   handler("OnOtherApps", &MainMenuController::OnOtherApps),
                   handler("OnAlertButtonClicked", &MainMenuController::OnAlertButtonClicked));

}  // namespace arbook
