#pragma once
// The scripted form of the native dialogs, for tests and scenarios: nothing is drawn; every alert,
// activity change and gallery save is recorded (and logged, so scenarios can expect it), and
// buttons are pressed through DialogSystem::pressButton (the scenario step `alert TITLE`).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs/DialogBackend.h"

namespace eng {

class ScriptedDialogs : public DialogBackend {
 public:
  explicit ScriptedDialogs(std::filesystem::path galleryFolder);

  void alertOpened(const Alert& alert) override;
  void alertClosed(const Alert& alert, const std::string& pressedTitle) override;
  void activityShown(const std::string& title, const std::string& text) override;
  void activityHidden() override;
  void themeChanged(int theme) override;
  bool saveToGallery(const std::filesystem::path& file, const std::string& title) override;

  struct GallerySave {
    std::string title;
    std::filesystem::path stored;
  };
  const std::vector<Alert>& alertsShown() const { return alertsShown_; }
  const std::vector<std::string>& pressed() const { return pressed_; }
  const std::vector<GallerySave>& gallery() const { return gallery_; }
  const std::filesystem::path& galleryFolder() const { return galleryFolder_; }

 private:
  std::filesystem::path galleryFolder_;
  std::vector<Alert> alertsShown_;
  std::vector<std::string> pressed_;
  std::vector<GallerySave> gallery_;
};

// One line describing an alert: title, message and the buttons in brackets.
std::string describeAlert(const Alert& alert);

}  // namespace eng
