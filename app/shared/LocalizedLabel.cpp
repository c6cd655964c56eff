/*
 * Start runs two checks before it touches the label: the word must load from some candidate path,
 * and the label's font must have its characters. If either fails, the scene's text stays and a
 * warning is logged.
 */
#include "app/shared/LocalizedLabel.h"

#include <mutex>
#include <set>

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UILabel.h"

namespace arbook {

namespace {

// Every label of a menu starts in every scene that carries it: one line per word is enough.
void warnOnce(const std::string& word, const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::scoped_lock lock(mutex);
  // insert reports true only the first time a word is added. Both kinds of warning share this set,
  // so a word already reported as missing is not reported again for its font.
  if (warned.insert(word).second) eng::Log::warning(text);
}

bool shipped(const std::string& word) {
  return LocalizationMaster::firstFound<eng::TextAsset>(LocalizationMaster::textPaths(
             word, LocalizationMaster::language(), LocalizationMaster::country())) != nullptr;
}

bool printable(const ui::BitmapFont* font, const std::string& text) {
  if (!font) return true;  // no font: the label measures by size alone
  // Line breaks need no glyph; one other character without a glyph rejects the whole text.
  for (char32_t c : ui::decodeUtf8(text))
    if (c != U'\n' && !font->glyph(static_cast<std::uint32_t>(c))) return false;
  return true;
}

}  // namespace

void LocalizedLabel::Start() {
  auto* label = getComponent<ui::UILabel>();
  if (!label || word.empty()) return;
  // Checked before SetText, which would log an error and yield "" for a missing word.
  if (!shipped(word)) {
    warnOnce(word,
             "No text \"" + word + "\" in any language; the label keeps \"" + label->text + "\"");
    return;
  }
  LocalizationMaster::SetText(word);
  const std::string& text = LocalizationMaster::LocalizedText;
  if (!printable(label->bitmapFont(), text)) {
    warnOnce(word,
             "The label's font cannot print \"" + text + "\"; it keeps \"" + label->text + "\"");
    return;
  }
  label->setText(text);
}

REGISTER_COMPONENT(LocalizedLabel, field("word", &LocalizedLabel::word))

}  // namespace arbook
