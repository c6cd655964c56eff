/*
 * Start makes one static call, so the component needs no fields.
 */
#include "app/hideActivity.h"

#include "app/shared/NativeDialogController.h"
#include "platform/engine/Registry.h"

namespace arbook {

void hideActivity::Start() {
  NativeDialogController::HideActivity();
}

REGISTER_COMPONENT(hideActivity);

}  // namespace arbook
