#pragma once
// The native dialogs of one engine: alerts with a title, a message and one or two buttons, the
// alert theme, the activity indicator, and saving a picture to the photo gallery. Pressing a
// button closes its alert and reports the button's title to every subscriber of buttonClicked,
// so components tell their alerts apart by the titles. Alerts stack: the newest is on screen.
//
// Which form shows them (scripted for tests and scenarios, desktop for people) is injected with
// setBackend; an engine starts with the scripted form until the app chooses.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/DialogBackend.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"

namespace eng {

class DialogSystem : public EngineSystem {
 public:
  explicit DialogSystem(Engine& engine);

  void setBackend(std::unique_ptr<DialogBackend> backend);
  DialogBackend& backend() { return *backend_; }

  // Alerts. An alert needs one or two buttons; any other count is refused with an error line.
  bool showAlert(Alert alert);
  const Alert* alertOnScreen() const;
  std::size_t alertsOpen() const { return alerts_.size(); }
  // Presses the button with that title on the alert on screen; false (nothing changes) when no
  // alert is shown or it has no such button.
  bool pressButton(std::string_view title);
  Event<const std::string&> buttonClicked;

  void setAlertTheme(int theme);
  int alertTheme() const { return theme_; }

  void showActivity(const std::string& title, const std::string& text);
  void hideActivity();
  bool activityShown() const { return activityShown_; }
  const std::string& activityTitle() const { return activityTitle_; }
  const std::string& activityText() const { return activityText_; }

  bool saveImageToGallery(const std::filesystem::path& file, const std::string& title);

 private:
  std::unique_ptr<DialogBackend> backend_;
  std::vector<Alert> alerts_;
  int theme_ = 0;
  bool activityShown_ = false;
  std::string activityTitle_;
  std::string activityText_;
};

// Static facade over the running engine's dialogs (added to the engine when it has none).
struct NativeDialogs {
  static DialogSystem& system();
  static bool showAlert(const std::string& title, const std::string& message,
                        const std::string& button);
  static bool showAlert(const std::string& title, const std::string& message,
                        const std::string& button, const std::string& secondButton);
  static Event<const std::string&>& buttonClicked() { return system().buttonClicked; }
  static void setAlertTheme(int theme) { system().setAlertTheme(theme); }
  static void showActivity(const std::string& title, const std::string& text) {
    system().showActivity(title, text);
  }
  static void hideActivity() { system().hideActivity(); }
  static bool saveImageToGallery(const std::filesystem::path& file, const std::string& title) {
    return system().saveImageToGallery(file, title);
  }
};

}  // namespace eng
