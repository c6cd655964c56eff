#pragma once
// The desktop form's look: the alert on screen and the activity indicator drawn over the window
// (a dimmed screen, a box with the title, the message and one or two buttons; a turning wheel with
// the indicator's text). A mouse press on an alert's button presses it, reporting its title
// exactly as the scripted form does; while an alert is shown it takes every press.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/dialogs/DialogBackend.h"

namespace arbook::ui {
struct BitmapFont;
}

namespace eng {

struct OverlayButton {
  std::string title;
  glm::vec4 rect{0.0f};  // left, bottom, right, top in screen pixels
};

struct AlertLayout {
  glm::vec4 box{0.0f};
  float textScale = 1;
  std::vector<std::u32string> titleLines, messageLines;
  float titleTop = 0, messageTop = 0;
  std::vector<OverlayButton> buttons;
};

// Where the parts of an alert go on a screen of that size; the font measures the text (without
// one, each character is half the text size wide).
AlertLayout layoutAlert(const Alert& alert, glm::ivec2 screen, const arbook::ui::BitmapFont* font);

// The title of the alert button under a screen point, if any.
std::optional<std::string> alertButtonAt(const Alert& alert, glm::ivec2 screen,
                                         const arbook::ui::BitmapFont* font, glm::vec2 point);

// A press at a screen point: presses the button under it on the alert on screen. True when an
// alert is shown (the press is the alert's, whether or not it met a button).
bool pressDialogOverlay(glm::vec2 point);

}  // namespace eng
