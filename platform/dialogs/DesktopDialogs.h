#pragma once
// The desktop form of the native dialogs. For now it prints each alert, with its buttons, and the
// activity indicator to the console, and keeps the gallery as a folder of pictures. Answers come
// through DialogSystem::pressButton.
#include <filesystem>
#include <string>

#include "platform/dialogs/DialogBackend.h"

namespace eng {

class Engine;

class DesktopDialogs : public DialogBackend {
 public:
  explicit DesktopDialogs(std::filesystem::path galleryFolder);

  void alertOpened(const Alert& alert) override;
  void alertClosed(const Alert& alert, const std::string& pressedTitle) override;
  void activityShown(const std::string& title, const std::string& text) override;
  void activityHidden() override;
  void themeChanged(int theme) override;
  bool saveToGallery(const std::filesystem::path& file, const std::string& title) override;

 private:
  std::filesystem::path galleryFolder_;
};

// The user's picture folder for the app, under "arbook": $XDG_PICTURES_DIR, else the pictures
// folder of the user's XDG user-dirs.dirs ($XDG_CONFIG_HOME, or ~/.config), else ~/Pictures;
// without a home folder, the data folder's Gallery.
std::filesystem::path desktopGalleryFolder(const std::filesystem::path& dataDir);

// Gives the engine the desktop form (called where the app chooses its backends).
void installDesktopDialogs(Engine& engine);

}  // namespace eng
