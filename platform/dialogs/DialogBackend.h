#pragma once
// What a form of the native dialogs does: present what DialogSystem decided to show. The system
// keeps the state (the alerts on screen, the activity indicator, the theme); a backend only shows
// it to the reader and, for the gallery, stores the picture. A backend that lets a person answer
// calls DialogSystem::pressButton on the main thread.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct Alert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // one or two titles
};

// The platform's holographic light alert theme.
inline constexpr int kAlertThemeHolographicLight = 3;

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  virtual void alertOpened(const Alert& alert) = 0;
  virtual void alertClosed(const Alert& alert, const std::string& pressedTitle) = 0;
  virtual void activityShown(const std::string& title, const std::string& text) = 0;
  virtual void activityHidden() = 0;
  virtual void themeChanged(int theme) = 0;
  // Copies an image file into the photo gallery under that title; false when it could not.
  virtual bool saveToGallery(const std::filesystem::path& file, const std::string& title) = 0;
};

}  // namespace eng
