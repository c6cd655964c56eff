/*
 * Shows which round button is chosen by going through all explore buttons on each press, so no
 * earlier selection has to be remembered.
 */
#include "explore/RoundButtonsController.h"

#include "explore/ExploreButtons.h"
#include "platform/engine/Registry.h"

namespace arbook {

void RoundButtonsController::OnExaButton(std::string name) {
  // A short colour list still works: an empty one gives white for both states, and a single entry
  // serves as both.
  eng::Color normal = buttonColors.empty() ? eng::Color(1.0f) : buttonColors[0];
  eng::Color selected = buttonColors.size() > 1 ? buttonColors[1] : normal;
  for (ui::UIButton* button : ExploreButtons::round()) {
    // A name that matches no round button leaves them all enabled.
    bool chosen = button->sceneObject().name() == name;
    ExploreButtons::set(*button, !chosen, chosen ? selected : normal);
  }
  for (ui::UIButton* button : ExploreButtons::hexagonal())
    ExploreButtons::set(*button, true, normal);
}

REGISTER_COMPONENT(RoundButtonsController,
                   field("buttonColors", &RoundButtonsController::buttonColors),
                   handler("OnExaButton", &RoundButtonsController::OnExaButton))

}  // namespace arbook
