/*
 * Looks sprites up by name in whichever atlas the replacement chain ends at. Loading fills the
 * component's own atlas, and each replacement setter clears the other kind. Lookups walk the chain
 * afresh, so a switch takes effect at the next call.
 */
#include "platform/ui/UIAtlas.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

namespace {
// Replacement chains longer than this are taken for loops and end empty.
constexpr int kMaxChain = 16;
}  // namespace

bool UIAtlas::load(const std::string& path) {
  auto atlas = eng::Resources::load<SpriteAtlas>(path);
  if (!atlas) {
    eng::Log::warning("UIAtlas " + sceneObject().name() + ": no sprite atlas at \"" + path + "\"");
    return false;
  }
  // Reached only with an atlas in hand, so a failed load keeps the old path and atlas.
  atlasPath = path;
  own_ = std::move(atlas);
  return true;
}

void UIAtlas::setReplacement(eng::Ref<UIAtlas> atlas) {
  replacementAtlas_.reset();
  // Drops a direct self-reference; a longer loop, such as A to B to A, is ended by the step limit
  // in resolved().
  replacement = atlas.get() == this ? eng::Ref<UIAtlas>() : atlas;
}

void UIAtlas::setReplacement(std::shared_ptr<const SpriteAtlas> atlas) {
  replacement.reset();
  replacementAtlas_ = std::move(atlas);
}

void UIAtlas::clearReplacement() {
  replacement.reset();
  replacementAtlas_.reset();
}

bool UIAtlas::hasReplacement() const {
  return replacement || replacementAtlas_;
}

const SpriteAtlas* UIAtlas::resolved() const {
  const UIAtlas* at = this;
  for (int step = 0; step < kMaxChain; ++step) {
    if (at->replacementAtlas_) return at->replacementAtlas_.get();
    if (UIAtlas* next = at->replacement.get()) {
      at = next;
      continue;
    }
    // A replacement that holds no atlas gives null; there is no fallback to the atlas it replaced.
    return at->own_.get();
  }
  return nullptr;
}

const AtlasSprite* UIAtlas::getSprite(std::string_view name) const {
  const SpriteAtlas* atlas = resolved();
  return atlas ? atlas->find(name) : nullptr;
}

std::vector<std::string> UIAtlas::spriteNames() const {
  const SpriteAtlas* atlas = resolved();
  return atlas ? atlas->spriteNames() : std::vector<std::string>{};
}

void UIAtlas::Awake() {
  // An atlas given before waking takes precedence over the path.
  if (!own_ && !atlasPath.empty()) load(atlasPath);
}

REGISTER_COMPONENT(UIAtlas, field("atlasPath", &UIAtlas::atlasPath),
                   field("replacement", &UIAtlas::replacement))

}  // namespace arbook::ui
