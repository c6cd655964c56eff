/*
 * Takes a picture of the screen without the controls, and separately copies that picture to the
 * photo gallery. The capture is a coroutine that spreads its work over several frame ends; a guard
 * living in its frame undoes the running flag and the disabled camera on every way out. The
 * capture and the save share only the file at snapshotFile(), so a save takes whatever the last
 * capture wrote.
 */
#include "snapshots/Snapshot.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/render/RgbTexture.h"
#include "snapshots/GalleryTitle.h"

namespace arbook {

std::filesystem::path snapshotFile() {
  return eng::Application::persistentDataPath() / "Screenshot.png";
}

namespace {

// One flag for the whole program, so captures started from different panels exclude each other.
bool captureRunning = false;

// Lives in the capture's frame: marks the capture running and, however the capture ends, turns
// the UI camera it turned off on again.
class CaptureGuard {
 public:
  CaptureGuard() { captureRunning = true; }
  ~CaptureGuard() {
    restoreCamera();
    captureRunning = false;
  }
  CaptureGuard(const CaptureGuard&) = delete;
  CaptureGuard& operator=(const CaptureGuard&) = delete;

  void turnOff(eng::Camera& camera) {
    camera.setEnabled(false);
    camera_ = camera;
  }
  void restoreCamera() {
    if (eng::Camera* camera = camera_.get()) camera->setEnabled(true);
    // Forgetting the camera makes the destructor's later call do nothing, so a camera turned off
    // by someone else after the capture's own restore stays off.
    camera_ = {};
  }

 private:
  eng::Ref<eng::Camera> camera_;
};

}  // namespace

bool snapshotCaptureRunning() {
  return captureRunning;
}

eng::Routine captureSnapshot(eng::Ref<eng::Camera> uiCamera, eng::ObjectRef preview,
                             std::optional<std::string> waitText) {
  // Tested before the guard is made: a guard in this call would clear the running capture's flag
  // when the call returns.
  if (captureRunning) {
    eng::Log::info("A snapshot is being taken");
    co_return;
  }
  CaptureGuard guard;
  if (waitText) eng::NativeDialogs::showActivity("", *waitText);
  eng::Camera* camera = uiCamera.get();
  if (!camera) co_return;
  guard.turnOff(*camera);
  std::error_code ignored;
  // A file that does not exist yet is no failure, so the error code is dropped.
  std::filesystem::remove(snapshotFile(), ignored);
  co_await eng::endOfFrame();

  const eng::ScreenInfo& screen = eng::engine().screen();
  auto shot = std::make_unique<eng::RgbTexture>(screen.width, screen.height);
  shot->readPixels({0, 0, screen.width, screen.height}, 0, 0);
  shot->apply();
  co_await eng::endOfFrame();

  const std::vector<std::uint8_t> png = shot->encodeToPng();
  // Frees the raw pixels now; otherwise they would stay in the coroutine's frame until the routine
  // ends.
  shot.reset();
  eng::writeFileBytes(snapshotFile(), png);
  co_await eng::endOfFrame();

  guard.restoreCamera();
  co_await eng::endOfFrame();

  if (eng::SceneObject* image = preview.get()) image->sendMessage("OnScreenShot");
}

eng::Routine saveSnapshotToGallery(std::string savingText) {
  eng::Settings::setInt("Screenshot", 0);
  co_await eng::waitSeconds(1);
  eng::NativeDialogs::showActivity("", savingText);
  co_await eng::waitSeconds(1);
  const std::filesystem::path file = snapshotFile();
  // Built after both waits, so the title's time is at least two seconds later than the start of
  // the routine.
  const std::string title = galleryTitle(eng::engine().activeSceneName(), localTimeNow());
  co_await eng::endOfFrame();
  eng::NativeDialogs::saveImageToGallery(file, title);
  eng::NativeDialogs::hideActivity();
}

}  // namespace arbook
