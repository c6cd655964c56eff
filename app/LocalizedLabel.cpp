/*
 * Looks the word up once, in Start, and leaves objects without a label alone.
 */
#include "app/LocalizedLabel.h"

#include "app/LocalizedWord.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UILabel.h"

namespace arbook {

void LocalizedLabel::Start() {
  if (auto* label = getComponent<ui::UILabel>()) label->text = localizedWord(word);
}

REGISTER_COMPONENT(LocalizedLabel, field("word", &LocalizedLabel::word))

}  // namespace arbook
