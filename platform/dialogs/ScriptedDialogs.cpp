/*
 * Stands in for real dialogs by appending events to in-memory lists and writing log lines. Alerts,
 * presses and gallery saves are kept in order, while activity and theme changes are only logged.
 * Gallery saves do copy the file, through copyIntoGallery.
 */
#include "platform/dialogs/ScriptedDialogs.h"

#include "platform/dialogs/Gallery.h"
#include "platform/engine/Log.h"

namespace eng {

// An alert "Quit" with the message "Sure?" and two buttons gives: "Quit": "Sure?" [Yes] [No].
std::string describeAlert(const Alert& alert) {
  std::string line = "\"" + alert.title + "\": \"" + alert.message + "\"";
  for (const std::string& button : alert.buttons) line += " [" + button + "]";
  return line;
}

ScriptedDialogs::ScriptedDialogs(std::filesystem::path galleryFolder)
    : galleryFolder_(std::move(galleryFolder)) {}

void ScriptedDialogs::alertOpened(const Alert& alert) {
  // Stored as a copy, so the record outlives the alert's closing.
  alertsShown_.push_back(alert);
  Log::info("Alert shown " + describeAlert(alert));
}

void ScriptedDialogs::alertClosed(const Alert&, const std::string& pressedTitle) {
  pressed_.push_back(pressedTitle);
  Log::info("Alert button pressed \"" + pressedTitle + "\"");
}

void ScriptedDialogs::activityShown(const std::string& title, const std::string& text) {
  Log::info("Activity indicator shown \"" + title + "\": \"" + text + "\"");
}

void ScriptedDialogs::activityHidden() {
  Log::info("Activity indicator hidden");
}

void ScriptedDialogs::themeChanged(int theme) {
  Log::info("Alert theme " + std::to_string(theme));
}

bool ScriptedDialogs::saveToGallery(const std::filesystem::path& file, const std::string& title) {
  auto stored = copyIntoGallery(galleryFolder_, file, title);
  // The reason is already logged by copyIntoGallery, and a failed save leaves no record.
  if (!stored) return false;
  // Keeps the title asked for beside the real path, which differ when the name was taken and a
  // number was added.
  gallery_.push_back({title, *stored});
  Log::info("Saved to the gallery as \"" + title + "\"");
  return true;
}

}  // namespace eng
