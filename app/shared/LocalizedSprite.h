#pragma once
// Menu buttons whose pictures carry words: the sprite named prefix + the device language when the
// atlas has one, else prefix + "English".
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace arbook {

void localizeSprite(ui::UISprite* sprite, const ui::UIAtlas* atlas, const std::string& prefix);

}  // namespace arbook
