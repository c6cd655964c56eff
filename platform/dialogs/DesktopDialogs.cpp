/*
 * Writes alerts and the activity indicator to the log and stores gallery pictures in a folder. The
 * folder is worked out once, at installation, from the environment and the user's XDG settings,
 * and handed to the backend, so later changes to either have no effect on it. Installation reuses
 * the engine's dialog system if there is one and adds one otherwise.
 */
#include "platform/dialogs/DesktopDialogs.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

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

// Log lines have no look, so the theme changes nothing here.
void DesktopDialogs::themeChanged(int) {}

bool DesktopDialogs::saveToGallery(const fs::path& file, const std::string& title) {
  // An empty result means the copy failed; that is passed on as false, without a log line here.
  auto stored = copyIntoGallery(galleryFolder_, file, title);
  if (stored) Log::info("[gallery] saved " + stored->string());
  return stored.has_value();
}

namespace {

// An unset variable and an empty one look the same to the callers, so both lead to the next
// fallback.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The XDG_PICTURES_DIR line of the user's user-dirs.dirs ("$HOME/..." or an absolute path).
std::optional<fs::path> userDirsPictures(const std::string& home) {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (config.empty()) return std::nullopt;
  std::ifstream in(fs::path(config) / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    // Drops leading blanks; a line of nothing but blanks becomes empty and is skipped below.
    // Commented lines start with # and so do not match the key.
    line.erase(0, line.find_first_not_of(" \t"));
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // Only a leading $HOME is expanded. With a home of /home/reader, "$HOME/Pictures" keeps
    // "/Pictures" after the first 5 characters and becomes /home/reader/Pictures.
    if (value.starts_with("$HOME")) {
      if (home.empty()) return std::nullopt;
      value = home + value.substr(5);
    }
    // A relative path is passed over and the search goes on; the first absolute one wins.
    if (fs::path(value).is_absolute()) return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

fs::path desktopGalleryFolder(const fs::path& dataDir) {
  // Taken as it stands: $HOME is expanded only in values from the settings file.
  if (std::string pictures = environment("XDG_PICTURES_DIR"); !pictures.empty())
    return fs::path(pictures) / "arbook";
  const std::string home = environment("HOME");
  if (auto pictures = userDirsPictures(home)) return *pictures / "arbook";
  if (!home.empty()) return fs::path(home) / "Pictures" / "arbook";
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
