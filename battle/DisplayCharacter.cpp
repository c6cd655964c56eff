/*
 * Fills one carousel entry and loads character thumbnails. SetCharacter gets its picture from
 * LoadThumb, which is static so that the stats panel with a thumbnail can use it without an entry.
 */
#include "battle/DisplayCharacter.h"

#include "app/shared/ConstantKey.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace arbook {

std::shared_ptr<const eng::Texture> DisplayCharacter::LoadThumb(const std::string& thumbPath) {
  // An empty path means no picture and passes without a warning.
  if (thumbPath.empty()) return nullptr;
  // The path comes from a stored record: it may only name a picture inside the thumbnail folder.
  if (!eng::ResourceStore::isSafeRelativePath(thumbPath) ||
      thumbPath.find('/') != std::string::npos) {
    // Subfolders are refused too: "a/b" is a relative path, but its slash rules it out.
    eng::Log::warning("Ignoring the character thumbnail path " + thumbPath);
    return nullptr;
  }
  return eng::Resources::loadTexture(std::string(ConstantKey::R_ChracterThumbPath) + "/" +
                                     thumbPath);
}

void DisplayCharacter::SetCharacter(const std::string& characterName, const std::string& thumbPath,
                                    int itemIndex) {
  if (ui::UILabel* label = charName.get()) label->text = characterName;
  // A null result is handed on as well, not skipped.
  if (ui::UITexture* picture = thumb.get()) picture->setTexture(LoadThumb(thumbPath));
  index = itemIndex;
}

REGISTER_COMPONENT(DisplayCharacter, field("charName", &DisplayCharacter::charName),
                   field("thumb", &DisplayCharacter::thumb),
                   field("index", &DisplayCharacter::index))

}  // namespace arbook
