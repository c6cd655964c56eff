#pragma once
// A sprite atlas in the scene, the thing sprites point at. It holds an atlas resource (loaded from
// `atlasPath` when it wakes, or given with setAtlas) and may have a replacement: another UIAtlas
// or an atlas resource. Every lookup goes through the replacement chain, so a reference atlas that
// all widgets point at can be switched (by language, by screen resolution) without touching them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/SpriteAtlas.h"

namespace arbook::ui {

class UIAtlas : public eng::Component {
 public:
  std::string atlasPath;
  eng::Ref<UIAtlas> replacement;

  // Loads an atlas resource as this atlas's own; false (logged) when there is none at the path.
  bool load(const std::string& path);
  void setAtlas(std::shared_ptr<const SpriteAtlas> atlas) { own_ = std::move(atlas); }
  const std::shared_ptr<const SpriteAtlas>& ownAtlas() const { return own_; }

  // Replacements: another atlas component, or a resource; null clears it.
  void setReplacement(eng::Ref<UIAtlas> atlas);
  void setReplacement(std::shared_ptr<const SpriteAtlas> atlas);
  void clearReplacement();
  bool hasReplacement() const;

  // The atlas that lookups end at, following replacements (null when the chain ends empty).
  const SpriteAtlas* resolved() const;
  const AtlasSprite* getSprite(std::string_view name) const;
  bool hasSprite(std::string_view name) const { return getSprite(name) != nullptr; }
  std::vector<std::string> spriteNames() const;

  void Awake() override;

 private:
  std::shared_ptr<const SpriteAtlas> own_;
  std::shared_ptr<const SpriteAtlas> replacementAtlas_;
};

}  // namespace arbook::ui
