// Scenario step of the native dialogs:
//   alert "ok"     presses the button titled "ok" on the alert on screen; a title that is not on
//                  it, or no alert at all, fails the step.
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScenarioRunner.h"

namespace eng {
namespace {

std::string buttonList(const Alert& alert) {
  std::string list;
  for (const std::string& b : alert.buttons) list += (list.empty() ? "\"" : ", \"") + b + "\"";
  return list;
}

}  // namespace
}  // namespace eng

namespace eng {

void registerDialogScenarioSteps() {
  eng::registerScenarioStep("alert", [](eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
    eng::DialogSystem& dialogs = eng::NativeDialogs::system();
    const std::string title = args.text(0);
    const eng::Alert* shown = dialogs.alertOnScreen();
    if (!shown) return ctx.fail("no alert on screen to press \"" + title + "\"");
    const std::string buttons = eng::buttonList(*shown);
    if (!dialogs.pressButton(title))
      ctx.fail("the alert \"" + shown->title + "\" has no button \"" + title + "\" (it has " +
               buttons + ")");
  });
}

}  // namespace eng
