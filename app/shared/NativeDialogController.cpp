/*
 * Forwards to the platform dialogs and keeps no state, so callers must pair showing with hiding
 * themselves.
 */
#include "app/shared/NativeDialogController.h"

#include "platform/dialogs/DialogSystem.h"

namespace arbook {

void NativeDialogController::ShowActivity(const std::string& Title, const std::string& Content) {
  eng::NativeDialogs::showActivity(Title, Content);
}

void NativeDialogController::HideActivity() {
  eng::NativeDialogs::hideActivity();
}

}  // namespace arbook
