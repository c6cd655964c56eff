/*
 * Shows an alert once per installation's stored settings, using words that Awake() loads before
 * Start() needs them.
 */
#include "app/AndroidWarning.h"

#include "app/LocalizedWord.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void AndroidWarning::Awake() {
  arwarning = localizedWord("arwarning");
  arwarningmessage = localizedWord("arwarningmessage");
  dismiss = localizedWord("dismiss");
}

void AndroidWarning::Start() {
  if (eng::Settings::hasKey(kShownKey)) return;
  // The mark is stored before the alert opens, so closing the app without pressing "dismiss" still
  // counts as shown.
  eng::Settings::setInt(kShownKey, 1);
  eng::NativeDialogs::showAlert(arwarning, arwarningmessage, dismiss);
}

REGISTER_COMPONENT(AndroidWarning);

}  // namespace arbook
