#include "snapshots/Snapshot.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "snapshots/GalleryTitle.h"

namespace arbook {

std::filesystem::path snapshotFile() {
  return eng::Application::persistentDataPath() / "Screenshot.png";
}

eng::Routine saveSnapshotToGallery(std::string savingText) {
  eng::Settings::setInt("Screenshot", 0);
  co_await eng::waitSeconds(1);
  eng::NativeDialogs::showActivity("", savingText);
  co_await eng::waitSeconds(1);
  const std::filesystem::path file = snapshotFile();
  const std::string title = galleryTitle(eng::engine().activeSceneName(), localTimeNow());
  co_await eng::endOfFrame();
  eng::NativeDialogs::saveImageToGallery(file, title);
  eng::NativeDialogs::hideActivity();
}

}  // namespace arbook
