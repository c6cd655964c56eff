/*
 * Keeps the state of alerts and the activity indicator, and hands each change to a replaceable
 * backend that presents it. State is updated first and the backend told second, so a backend that
 * asks this system sees the new state. A button press travels from the top of the alert stack to
 * the backend and then to the buttonClicked subscribers. The static facade finds this system on
 * the current engine, adding it on first use.
 */
#include "platform/dialogs/DialogSystem.h"

#include <algorithm>

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

DialogSystem::DialogSystem(Engine& engine)
    : backend_(std::make_unique<ScriptedDialogs>(engine.dataDir() / "Gallery")) {}

void DialogSystem::setBackend(std::unique_ptr<DialogBackend> backend) {
  // A null backend is ignored, so backend_ is never empty and the other methods call it unchecked.
  if (backend) backend_ = std::move(backend);
}

bool DialogSystem::showAlert(Alert alert) {
  if (alert.buttons.empty() || alert.buttons.size() > 2) {
    Log::error("Alert \"" + alert.title + "\" needs one or two buttons, " +
               std::to_string(alert.buttons.size()) + " given");
    return false;
  }
  alerts_.push_back(std::move(alert));
  // The backend gets a reference into alerts_, which a later push can move, so it has to copy what
  // it wants to keep.
  backend_->alertOpened(alerts_.back());
  return true;
}

const Alert* DialogSystem::alertOnScreen() const {
  return alerts_.empty() ? nullptr : &alerts_.back();
}

bool DialogSystem::pressButton(std::string_view title) {
  if (alerts_.empty()) return false;
  const std::vector<std::string>& buttons = alerts_.back().buttons;
  // The match is exact, and with two buttons of the same title the first is found; the reported
  // title is the same either way.
  auto it = std::find(buttons.begin(), buttons.end(), title);
  if (it == buttons.end()) return false;
  // Copied because the iterator points into the alert that is moved out and popped next, while the
  // title is still needed for both reports.
  const std::string pressed = *it;
  Alert closed = std::move(alerts_.back());
  alerts_.pop_back();
  backend_->alertClosed(closed, pressed);
  // Subscribers may open the next alert; this one is already gone.
  buttonClicked.raise(pressed);
  return true;
}

void DialogSystem::setAlertTheme(int theme) {
  theme_ = theme;
  backend_->themeChanged(theme);
}

void DialogSystem::showActivity(const std::string& title, const std::string& text) {
  activityShown_ = true;
  activityTitle_ = title;
  activityText_ = text;
  backend_->activityShown(title, text);
}

void DialogSystem::hideActivity() {
  // Hiding twice reaches the backend once, whereas every showActivity call is passed on, even when
  // the indicator is already up.
  if (!activityShown_) return;
  activityShown_ = false;
  backend_->activityHidden();
}

bool DialogSystem::saveImageToGallery(const std::filesystem::path& file, const std::string& title) {
  return backend_->saveToGallery(file, title);
}

DialogSystem& NativeDialogs::system() {
  Engine& engine = Engine::current();
  if (DialogSystem* s = engine.system<DialogSystem>()) return *s;
  auto added = std::make_shared<DialogSystem>(engine);
  engine.addSystem(added);
  return *added;
}

bool NativeDialogs::showAlert(const std::string& title, const std::string& message,
                              const std::string& button) {
  return system().showAlert({title, message, {button}});
}

bool NativeDialogs::showAlert(const std::string& title, const std::string& message,
                              const std::string& button, const std::string& secondButton) {
  return system().showAlert({title, message, {button, secondButton}});
}

}  // namespace eng
