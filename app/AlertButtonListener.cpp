/*
 * Holds at most one subscription: listening again drops the earlier one, and the zeroed id makes a
 * repeated stop() harmless.
 */
#include "app/AlertButtonListener.h"

#include "platform/dialogs/DialogSystem.h"

namespace arbook {

void AlertButtonListener::listen(std::function<void(const std::string&)> onPressed) {
  stop();
  id_ = eng::NativeDialogs::buttonClicked().add(std::move(onPressed));
}

void AlertButtonListener::stop() {
  if (id_) eng::NativeDialogs::buttonClicked().remove(id_);
  id_ = 0;
}

}  // namespace arbook
