/*
 * Gathers buttons from every object carrying the given root tag into one list, so several roots
 * with the same tag act as one group. Each call searches the scene anew; use the returned raw
 * pointers at once instead of keeping them.
 */
#include "explore/ExploreButtons.h"

#include "platform/engine/Engine.h"

namespace arbook {

std::vector<ui::UIButton*> ExploreButtons::below(const char* rootTag) {
  std::vector<ui::UIButton*> out;
  for (const eng::ObjectRef& root : eng::findAllWithTag(rootTag))
    for (ui::UIButton* b : root->getComponentsInChildren<ui::UIButton>(true)) out.push_back(b);
  return out;
}

std::vector<ui::UIButton*> ExploreButtons::round() {
  return below("rootRoundButtons");
}

std::vector<ui::UIButton*> ExploreButtons::hexagonal() {
  return below("rootButtons");
}

void ExploreButtons::set(ui::UIButton& button, bool enabled, eng::Color defaultColor) {
  button.setIsEnabled(enabled);
  button.setDefaultColor(defaultColor);
}

}  // namespace arbook
