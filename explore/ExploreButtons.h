#pragma once
// Lookups shared by the explore view's components: the round mode buttons (below the object
// tagged "rootRoundButtons") and the hexagonal fact buttons (below "rootButtons"), and the
// enable-and-colour step they all apply to a button.
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/ui/UIButton.h"

namespace arbook {

struct ExploreButtons {
  static std::vector<ui::UIButton*> round();
  static std::vector<ui::UIButton*> hexagonal();
  static std::vector<ui::UIButton*> below(const char* rootTag);
  static void set(ui::UIButton& button, bool enabled, eng::Color defaultColor);
};

}  // namespace arbook
