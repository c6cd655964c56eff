#pragma once
// A font in the scene, the thing labels point at. Like UIAtlas: it holds a font resource (from
// `fontPath`, loaded when it wakes) and may have a replacement (another UIFont or a font
// resource); labels measure and draw with the end of the replacement chain.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/BitmapFont.h"

namespace arbook::ui {

class UIFont : public eng::Component {
 public:
  std::string fontPath;
  eng::Ref<UIFont> replacement;

  bool load(const std::string& path);
  void setFont(std::shared_ptr<const BitmapFont> font) { own_ = std::move(font); }
  const std::shared_ptr<const BitmapFont>& ownFont() const { return own_; }

  void setReplacement(eng::Ref<UIFont> font);
  void setReplacement(std::shared_ptr<const BitmapFont> font);
  void clearReplacement();
  bool hasReplacement() const;

  const BitmapFont* resolved() const;

  void Awake() override;

 private:
  std::shared_ptr<const BitmapFont> own_;
  std::shared_ptr<const BitmapFont> replacementFont_;
};

// The size in pixels of text printed at a font size (lines split at '\n'); without a font each
// character is half the size wide and a line is the size high.
glm::vec2 measureText(const BitmapFont* font, std::string_view text, int fontSize, int spacingX = 0,
                      int spacingY = 0);

}  // namespace arbook::ui
