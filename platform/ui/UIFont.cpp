/*
 * Keeps a bitmap font for labels and works out which font really applies. load() fills own_, while
 * resolved() follows replacement links from component to component until it meets a font resource
 * or a component without a link. Each setReplacement overload clears the other kind of
 * replacement. measureText needs no component and sizes text from the font it is handed.
 */
#include "platform/ui/UIFont.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

namespace {
constexpr int kMaxChain = 16;
}

bool UIFont::load(const std::string& path) {
  auto font = eng::Resources::load<BitmapFont>(path);
  if (!font) {
    eng::Log::warning("UIFont " + sceneObject().name() + ": no font at \"" + path + "\"");
    return false;
  }
  // Reached only on success, so a failed load keeps the previous font and path.
  fontPath = path;
  own_ = std::move(font);
  return true;
}

void UIFont::setReplacement(eng::Ref<UIFont> font) {
  replacementFont_.reset();
  // Pointing a font at itself counts as no replacement; longer loops are ended by kMaxChain in
  // resolved(), which then returns null.
  replacement = font.get() == this ? eng::Ref<UIFont>() : font;
}

void UIFont::setReplacement(std::shared_ptr<const BitmapFont> font) {
  replacement.reset();
  replacementFont_ = std::move(font);
}

void UIFont::clearReplacement() {
  replacement.reset();
  replacementFont_.reset();
}

bool UIFont::hasReplacement() const {
  return replacement || replacementFont_;
}

const BitmapFont* UIFont::resolved() const {
  const UIFont* at = this;
  for (int step = 0; step < kMaxChain; ++step) {
    if (at->replacementFont_) return at->replacementFont_.get();
    if (UIFont* next = at->replacement.get()) {
      at = next;
      continue;
    }
    return at->own_.get();
  }
  return nullptr;
}

void UIFont::Awake() {
  // A font given through setFont before waking is kept.
  if (!own_ && !fontPath.empty()) load(fontPath);
}

glm::vec2 measureText(const BitmapFont* font, std::string_view text, int fontSize, int spacingX,
                      int spacingY) {
  if (text.empty()) return {0.0f, 0.0f};
  float scale = font ? static_cast<float>(fontSize) / static_cast<float>(font->size) : 1.0f;
  float lineHeight =
      font ? static_cast<float>(font->lineHeight) * scale : static_cast<float>(fontSize);
  float widest = 0, line = 0;
  int lines = 1, glyphsOnLine = 0;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      glyphsOnLine = 0;
      ++lines;
      continue;
    }
    float advance = font ? static_cast<float>(font->advance(c)) * scale : fontSize * 0.5f;
    // Spacing goes between glyphs, not after the last: three advances of 10 with spacingX 2 make
    // 34.
    line += advance + (glyphsOnLine > 0 ? static_cast<float>(spacingX) : 0.0f);
    ++glyphsOnLine;
  }
  widest = std::max(widest, line);
  // Line spacing likewise counts only gaps, and a trailing line break adds an empty line to the
  // height.
  return {widest,
          lineHeight * static_cast<float>(lines) + static_cast<float>(spacingY * (lines - 1))};
}

REGISTER_COMPONENT(UIFont, field("fontPath", &UIFont::fontPath),
                   field("replacement", &UIFont::replacement))

}  // namespace arbook::ui
