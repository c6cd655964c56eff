#include "platform/dialogs/DesktopDialogs.h"

#include <cstdlib>

#include "platform/dialogs/DialogSystem.h"
#include "platform/dialogs/Gallery.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

DesktopDialogs::DesktopDialogs(fs::path galleryFolder) : galleryFolder_(std::move(galleryFolder)) {}

void DesktopDialogs::alertOpened(const Alert& alert) {
  Log::info("[alert] " + describeAlert(alert));
}

void DesktopDialogs::alertClosed(const Alert& alert, const std::string& pressedTitle) {
  Log::info("[alert] \"" + alert.title + "\" answered \"" + pressedTitle + "\"");
}

void DesktopDialogs::activityShown(const std::string& title, const std::string& text) {
  Log::info("[activity] " + (title.empty() ? text : title + ": " + text));
}

void DesktopDialogs::activityHidden() {
  Log::info("[activity] done");
}

void DesktopDialogs::themeChanged(int) {}

bool DesktopDialogs::saveToGallery(const fs::path& file, const std::string& title) {
  auto stored = copyIntoGallery(galleryFolder_, file, title);
  if (stored) Log::info("[gallery] saved " + stored->string());
  return stored.has_value();
}

fs::path desktopGalleryFolder(const fs::path& dataDir) {
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
    return fs::path(pictures) / "arbook";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / "Pictures" / "arbook";
  return dataDir / "Gallery";
}

void installDesktopDialogs(Engine& engine) {
  DialogSystem* system = engine.system<DialogSystem>();
  if (!system) {
    auto added = std::make_shared<DialogSystem>(engine);
    engine.addSystem(added);
    system = added.get();
  }
  system->setBackend(std::make_unique<DesktopDialogs>(desktopGalleryFolder(engine.dataDir())));
}

}  // namespace eng
